#pragma once

#include <QWidget>

// The schema browser, an MDI child of the main window. GUI thread only.
class TableView : public QWidget
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);
};
