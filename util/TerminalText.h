#pragma once

#include <QString>

// Text from outside the program (an argument, a school code from the store, a database's
// message) on its way to a terminal: control characters and the marks that reorder a line are
// shown as escapes ("\x1b", "\r", "\u202e"), so that such text can neither move the cursor,
// recolour the terminal nor make a line read other than it is. Line breaks are kept when asked
// for: a message of several lines is printed a line at a time. Any thread.
namespace TerminalText {

enum class LineBreaks { Escape, Keep };

QString escaped(const QString &text, LineBreaks lineBreaks = LineBreaks::Escape);

// Help text with every line longer than width broken between words; a broken line goes on
// under its text column (after the first gap of two blanks, as in "  --store <path>  Use..."),
// or under its own indent.
QString wrapped(const QString &text, qsizetype width = 79);

} // namespace TerminalText
