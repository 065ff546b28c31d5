#include "TransferCommand.h"

#include <QTextStream>

int runTransferCommand(const QStringList &)
{
    QTextStream(stderr) << "tavovl transfer: not available yet\n";
    return 2;
}
