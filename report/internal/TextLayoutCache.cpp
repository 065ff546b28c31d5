#include "report/internal/TextLayoutCache.h"

#include "fonts/ScriptFonts.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QThread>

#include <algorithm>

namespace report {

namespace {

constexpr qsizetype mostTexts = 4096;

void clearMainThreadCache()
{
    TextLayoutCache::forThisThread().clear();
}

// Each stretch in a script of the country's languages is shaped with that script's font first,
// so no font is asked for a script it lacks; the rest of the text keeps the design's font.
QList<QTextLayout::FormatRange> scriptFormats(const QString &text, const QFont &font)
{
    QList<QTextLayout::FormatRange> formats;
    for (const ScriptFonts::Run &run : ScriptFonts::runs(text)) {
        QFont scriptFont = font;
        scriptFont.setFamilies(QStringList{run.family} + font.families());
        QTextCharFormat format;
        format.setFont(scriptFont);
        formats.append({int(run.start), int(run.length), format});
    }
    return formats;
}

int fontStyle(const ReportFont &font)
{
    return (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0);
}

} // namespace

size_t qHash(const TextLayoutCache::TextKey &key, size_t seed)
{
    return qHashMulti(seed, key.text, key.face, key.points, key.width, key.dpiX, key.dpiY,
                      key.style);
}

size_t qHash(const TextLayoutCache::FontKey &key, size_t seed)
{
    return qHashMulti(seed, key.face, key.points, key.dpiX, key.dpiY, key.style);
}

TextLayoutCache &TextLayoutCache::forThisThread()
{
    thread_local TextLayoutCache cache;
    return cache;
}

TextLayoutCache::TextLayoutCache()
{
    // Other threads' caches go when their thread ends; the main thread's must go before the
    // application's fonts do.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        qAddPostRoutine(clearMainThreadCache);
}

void TextLayoutCache::clear()
{
    m_texts.clear();
    m_fonts.clear();
}

const QFont &TextLayoutCache::resolvedFont(const QPaintDevice &device, const ReportFont &font,
                                           double points)
{
    const FontKey key{font.face, points, device.logicalDpiX(), device.logicalDpiY(),
                      fontStyle(font)};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, QFont(font.toQFont(points), &device));
    return *it;
}

std::shared_ptr<const LaidOutText> TextLayoutCache::layOut(const QPaintDevice &device,
                                                           const ReportFont &font, double points,
                                                           const QString &text, double widthPixels,
                                                           bool wrap, Qt::Alignment alignment)
{
    const TextKey key{text,
                      font.face,
                      points,
                      widthPixels,
                      device.logicalDpiX(),
                      device.logicalDpiY(),
                      fontStyle(font) | (wrap ? 8 : 0) | int(alignment) << 4};
    if (const auto found = m_texts.constFind(key); found != m_texts.constEnd())
        return *found;
    if (m_texts.size() >= mostTexts)
        m_texts.clear();

    auto result = std::make_shared<LaidOutText>();
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    result->layout.setText(lines);
    // Keeps the shaped glyphs after endLayout(), so that painting does not shape the text again.
    result->layout.setCacheEnabled(true);
    const QFont &resolved = resolvedFont(device, font, points);
    result->layout.setFont(resolved);
    if (QList<QTextLayout::FormatRange> formats = scriptFormats(lines, resolved);
        !formats.isEmpty())
        result->layout.setFormats(formats);
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    result->layout.setTextOption(option);
    result->layout.beginLayout();
    for (;;) {
        QTextLine line = result->layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(widthPixels);
        line.setPosition(QPointF(0, result->height));
        result->height += line.height();
        result->naturalWidth = std::max(result->naturalWidth, line.naturalTextWidth());
    }
    result->layout.endLayout();
    m_texts.insert(key, result);
    return result;
}

} // namespace report
