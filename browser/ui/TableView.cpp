#include "TableView.h"

TableView::TableView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TableView"));
    setWindowTitle(QStringLiteral("Table-Views-Procedures"));
}
