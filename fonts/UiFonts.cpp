#include "fonts/UiFonts.h"

#include <QStringList>

namespace {
// A face the designs name and the installed font that stands in for it. Fixed data, any thread.
struct Substitute
{
    const char *face;
    const char *standIn;
};

// Metric-compatible where such a font exists, the closest look otherwise.
constexpr Substitute substitutes[] = {
    {"Arial", "Liberation Sans"},    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"}, {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},       {"MS Sans Serif", "Liberation Sans"},
};
} // namespace

QString UiFonts::standIn(const QString &face)
{
    for (const Substitute &s : substitutes) {
        if (face.compare(QLatin1StringView(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.standIn);
    }
    return QString();
}

QFont UiFonts::font(const QString &face, double points, bool bold, bool italic, bool underline)
{
    QStringList families{face};
    if (const QString substitute = standIn(face); !substitute.isEmpty())
        families << substitute;
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
