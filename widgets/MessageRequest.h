#pragma once

#include <QMessageBox>
#include <QString>

// What a message box asks of the operator: Messages shows it, and tests read it through the
// responder seam. Value type, any thread.
struct MessageRequest
{
    QString text;
    QString title; // the shown title: the application's title when the caller gave none
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The button Enter presses; none: the message box's own choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
