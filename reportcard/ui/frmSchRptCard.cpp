#include "frmSchRptCard.h"

frmSchRptCard::frmSchRptCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSchRptCard"));
    setWindowTitle(QStringLiteral("Print School Report Card"));
    setAttribute(Qt::WA_DeleteOnClose);
}
