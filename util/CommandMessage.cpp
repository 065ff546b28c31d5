#include "util/CommandMessage.h"

#include "util/TerminalText.h"

#include <QStringList>
#include <QTextStream>

void printCommandMessage(const QString &command, const QString &text)
{
    QTextStream err(stderr);
    const QString shown = TerminalText::escaped(text, TerminalText::LineBreaks::Keep);
    for (const QString &line : shown.split(u'\n'))
        err << "tavovl " << command << ": " << line << '\n';
    err.flush();
}
