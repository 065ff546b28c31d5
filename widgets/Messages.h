#pragma once

#include "widgets/MessageRequest.h"

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The one seam through which every message box of the program passes. GUI thread only.
// In normal runs it shows a modal QMessageBox; tests install a responder that records the
// request and answers it without showing anything.
class Messages
{
public:
    using Responder = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

    // The title a message box shows when the caller gives none.
    static QString applicationTitle() { return QStringLiteral("TAVOVL"); }

    static QMessageBox::StandardButton show(QWidget *parent, MessageRequest request);

    static void information(QWidget *parent, const QString &text, const QString &title = {});
    static void exclamation(QWidget *parent, const QString &text, const QString &title = {});
    static void critical(QWidget *parent, const QString &text, const QString &title = {});
    // Plain message with an OK button and no icon.
    static void plain(QWidget *parent, const QString &text, const QString &title = {});
    // Yes/No question; true for Yes. A question whose Yes loses data makes No its default.
    static bool question(QWidget *parent, const QString &text, const QString &title = {},
                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Installs (or, with an empty function, removes) the responder; returns the previous one.
    static Responder setResponder(Responder responder);
};
