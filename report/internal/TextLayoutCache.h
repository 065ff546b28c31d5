#pragma once

#include "report/internal/InternalHeader.h"

#include "report/ReportFont.h"
#include "report/internal/LaidOutText.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>

class QPaintDevice;

namespace report {

// The laid-out texts and resolved fonts of one thread's reports, kept from card to card: the
// captions that every card repeats are shaped once. Bounded (emptied when it grows past a few
// thousand texts); each thread has its own; the main thread's is emptied when the application
// ends, while fonts can still be released.
class TextLayoutCache
{
public:
    static TextLayoutCache &forThisThread();

    // The text laid out in lines widthPixels wide (wrapped or on one line).
    std::shared_ptr<const LaidOutText> layOut(const QPaintDevice &device, const ReportFont &font,
                                              double points, const QString &text,
                                              double widthPixels, bool wrap,
                                              Qt::Alignment alignment);
    void clear();

    struct TextKey
    {
        QString text;
        QString face;
        double points;
        double width;
        int dpiX;
        int dpiY;
        int style; // bold, italic, underline, wrap and alignment
        bool operator==(const TextKey &) const = default;
    };
    struct FontKey
    {
        QString face;
        double points;
        int dpiX;
        int dpiY;
        int style;
        bool operator==(const FontKey &) const = default;
    };

private:
    TextLayoutCache();
    const QFont &resolvedFont(const QPaintDevice &device, const ReportFont &font, double points);

    QHash<TextKey, std::shared_ptr<const LaidOutText>> m_texts;
    QHash<FontKey, QFont> m_fonts;
};

size_t qHash(const TextLayoutCache::TextKey &key, size_t seed = 0);
size_t qHash(const TextLayoutCache::FontKey &key, size_t seed = 0);

} // namespace report
