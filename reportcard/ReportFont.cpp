#include "ReportFont.h"

#include <QStringList>

namespace {
struct Substitute
{
    const char *face;
    const char *installed;
};

constexpr Substitute substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};
} // namespace

QFont ReportFont::toQFont(double pointSize) const
{
    QStringList families;
    for (const Substitute &s : substitutes) {
        if (face.compare(QLatin1StringView(s.face), Qt::CaseInsensitive) == 0)
            families << QString::fromLatin1(s.installed);
    }
    families << face;
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted outlines measure the same on screen, printer and PDF, so a page laid out for
    // one device looks the same on the others.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
