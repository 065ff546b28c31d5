#include "widgets/Messages.h"

namespace {
Messages::Responder &responder()
{
    static Messages::Responder current;
    return current;
}
} // namespace

QMessageBox::StandardButton Messages::show(QWidget *parent, MessageRequest request)
{
    if (request.title.isEmpty())
        request.title = applicationTitle();
    if (responder())
        return responder()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Messages::information(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, {text, title, QMessageBox::Information, QMessageBox::Ok});
}

void Messages::exclamation(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, {text, title, QMessageBox::Warning, QMessageBox::Ok});
}

void Messages::critical(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, {text, title, QMessageBox::Critical, QMessageBox::Ok});
}

void Messages::plain(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, {text, title, QMessageBox::NoIcon, QMessageBox::Ok});
}

bool Messages::question(QWidget *parent, const QString &text, const QString &title,
                        QMessageBox::StandardButton defaultButton)
{
    return show(parent, {text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                         defaultButton}) == QMessageBox::Yes;
}

Messages::Responder Messages::setResponder(Responder next)
{
    Responder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}
