#include "util/TerminalText.h"

#include <QList>
#include <QStringList>

namespace {

// The marks that make a terminal show a line in another order than it is stored; the joiners
// that Indian scripts need are left alone.
bool reordersText(char32_t c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e ||
           c == 0x200f || c == 0x061c;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

QString TerminalText::escaped(const QString &text, LineBreaks lineBreaks)
{
    QString shown;
    shown.reserve(text.size());
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        if (c == u'\n' && lineBreaks == LineBreaks::Keep)
            shown += u'\n';
        else if (c == u'\n')
            shown += QLatin1StringView("\\n");
        else if (c == u'\r')
            shown += QLatin1StringView("\\r");
        else if (c == u'\t')
            shown += QLatin1StringView("\\t");
        else if (isControl(c))
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else if (reordersText(c))
            shown += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

namespace {

// Where a broken line's continuation starts: the column of the text after the first gap of two
// blanks that follows the line's first word, or else the line's own indent.
qsizetype hangingIndent(const QString &line)
{
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == u' ')
        ++indent;
    const qsizetype gap = line.indexOf(QLatin1StringView("  "), indent);
    if (gap < 0)
        return indent;
    qsizetype text = gap;
    while (text < line.size() && line.at(text) == u' ')
        ++text;
    return text < line.size() && text < 40 ? text : indent;
}

QStringList brokenLine(const QString &line, qsizetype width)
{
    if (line.size() <= width)
        return {line};
    const qsizetype hang = hangingIndent(line);
    QStringList lines;
    QString current = line;
    while (current.size() > width) {
        qsizetype cut = current.lastIndexOf(u' ', width);
        if (cut <= hang)
            cut = current.indexOf(u' ', width); // a word longer than the line stays whole
        if (cut < 0)
            break;
        lines << current.left(cut);
        qsizetype next = cut;
        while (next < current.size() && current.at(next) == u' ')
            ++next;
        current = QString(hang, u' ') + current.mid(next);
    }
    lines << current;
    return lines;
}

} // namespace

QString TerminalText::wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines << brokenLine(line, width);
    return lines.join(u'\n');
}
