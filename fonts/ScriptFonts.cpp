#include "fonts/ScriptFonts.h"

namespace ScriptFonts {

namespace {

// A script and the family that writes it. Fixed data, any thread.
struct ScriptFont
{
    QChar::Script script;
    const char *family;
};

// Noto Sans has a regular and a bold face for each, and letters that sit well beside Liberation
// Sans. The Perso-Arabic script (Urdu, Kashmiri, Sindhi) is written in its compact form, which
// fits the card's line heights.
constexpr ScriptFont scriptFonts[] = {
    {QChar::Script_Devanagari, "Noto Sans Devanagari"},
    {QChar::Script_Bengali, "Noto Sans Bengali"},
    {QChar::Script_Gurmukhi, "Noto Sans Gurmukhi"},
    {QChar::Script_Gujarati, "Noto Sans Gujarati"},
    {QChar::Script_Oriya, "Noto Sans Oriya"},
    {QChar::Script_Tamil, "Noto Sans Tamil"},
    {QChar::Script_Telugu, "Noto Sans Telugu"},
    {QChar::Script_Kannada, "Noto Sans Kannada"},
    {QChar::Script_Malayalam, "Noto Sans Malayalam"},
    {QChar::Script_OlChiki, "Noto Sans Ol Chiki"},
    {QChar::Script_MeeteiMayek, "Noto Sans Meetei Mayek"},
    {QChar::Script_Arabic, "Noto Sans Arabic"},
};

constexpr char32_t firstScriptLetter = 0x0600;

// One character of a text and how many UTF-16 units it takes there. Value type, any thread.
struct CodePoint
{
    char32_t value;
    qsizetype size; // in UTF-16 units
};

CodePoint codePointAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return {c.unicode(), 1};
}

} // namespace

QString family(QChar::Script script)
{
    for (const ScriptFont &font : scriptFonts) {
        if (font.script == script)
            return QString::fromLatin1(font.family);
    }
    return QString();
}

QList<Run> runs(const QString &text)
{
    QList<Run> found;
    qsizetype i = 0;
    while (i < text.size()) {
        const CodePoint first = codePointAt(text, i);
        // Every script of the table lies above the Latin, Greek, Cyrillic and Hebrew letters.
        const QChar::Script script =
            first.value < firstScriptLetter ? QChar::Script_Common : QChar::script(first.value);
        const QString runFamily = family(script);
        if (runFamily.isEmpty()) {
            i += first.size;
            continue;
        }
        qsizetype end = i + first.size;
        while (end < text.size()) {
            const CodePoint next = codePointAt(text, end);
            const QChar::Script nextScript = QChar::script(next.value);
            if (nextScript != script && nextScript != QChar::Script_Common &&
                nextScript != QChar::Script_Inherited)
                break;
            end += next.size;
        }
        found.append({i, end - i, runFamily});
        i = end;
    }
    return found;
}

} // namespace ScriptFonts
