#include "frmtransfer.h"

frmtransfer::frmtransfer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmtransfer"));
    setWindowTitle(QStringLiteral("Transfer Data From TAVO To TAVOVL"));
}
