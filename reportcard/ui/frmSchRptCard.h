#pragma once

#include <QWidget>

// The report card selection screen, a top-level window. GUI thread only.
class frmSchRptCard : public QWidget
{
    Q_OBJECT
public:
    explicit frmSchRptCard(QWidget *parent = nullptr);
};
