#pragma once

#include "util/Result.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QTimer;
class QWidget;
class ReportCardBatch;

// One Print All: the cards of a list of schools painted into one PDF file or one print job,
// in steps on the GUI thread driven by a timer, so the windows stay responsive (a PDF's cards
// are read there and laid out and painted by as many threads as the setting reportCards/jobs
// says, then joined when the last is painted); a progress
// dialog, modal to the window that started it, shows "School n of N: code" and offers Cancel.
// Owned by that window (a child of it); deleting it cancels the run. The store connection must
// stay open while it runs. GUI thread only.
class PrintAllRun : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Finished, Cancelled, Failed };

    PrintAllRun(const QString &connection, QStringList schoolCodes, QWidget *window);
    ~PrintAllRun() override;

    // Begins the run into a PDF file, which appears under path only when every card is in it.
    // Fails when the file cannot be written; nothing runs then.
    Result<> startPdf(const QString &path);
    // Begins the run on a printer the operator has set up.
    Result<> startPrinter(std::unique_ptr<QPrinter> printer);

    Outcome outcome() const { return m_outcome; }
    QString error() const { return m_error; }
    int cards() const;
    int count() const;
    int pages() const;
    bool toPrinter() const { return m_printer != nullptr; }
    // After a cancelled print job: whether the printer withdrew the job.
    bool printerAborted() const { return m_printerAborted; }
    QProgressDialog *progress() const { return m_progress; }

    void cancel();

signals:
    // The run has finished, failed or been cancelled.
    void ended();

private:
    void begin();
    void step();
    void showProgress();
    void end(Outcome outcome, const QString &error = QString());

    std::unique_ptr<ReportCardBatch> m_batch;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QProgressDialog> m_progress;
    QTimer *m_timer = nullptr;
    Outcome m_outcome = Outcome::Running;
    QString m_error;
    bool m_printerAborted = false;
};
