#pragma once

#include "widgets/MessageRequest.h"
#include "widgets/Messages.h"

#include <QList>

// Records every message box shown while it lives and answers each from a queue of answers
// (Yes/OK when the queue is empty). Install it on the GUI thread of a test.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answerNext(QMessageBox::StandardButton answer) { m_answers << answer; }
    const QList<MessageRequest> &shown() const { return m_shown; }
    MessageRequest last() const { return m_shown.isEmpty() ? MessageRequest{} : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    QList<MessageRequest> m_shown;
    QList<QMessageBox::StandardButton> m_answers;
    Messages::Responder m_previous;
};
