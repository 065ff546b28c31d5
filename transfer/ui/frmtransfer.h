#pragma once

#include <QWidget>

// The transfer screen, an MDI child of the main window. GUI thread only.
class frmtransfer : public QWidget
{
    Q_OBJECT
public:
    explicit frmtransfer(QWidget *parent = nullptr);
};
