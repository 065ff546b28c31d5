#include "tests/app/BareMachine.h"

#include <QProcessEnvironment>

QProcessEnvironment bareMachine()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

CommandRun tavovl(const QStringList &arguments)
{
    return runProgram(QStringLiteral(TAVOVL_BINARY), arguments, bareMachine());
}
