#include "TransferRun.h"

#include "TransferSteps.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
TransferRun::Result failed(const QString &error)
{
    return {TransferRun::Outcome::Failed, error, 0, 0};
}

QString errorText(const QSqlError &error, const char *fallback)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}
} // namespace

TransferRun::TransferRun(const QString &sourceConnection, const QString &localConnection)
    : m_sourceConnection(sourceConnection), m_localConnection(localConnection)
{
}

void TransferRun::setProgressHandler(std::function<void(const TransferProgress &)> handler)
{
    m_progress = std::move(handler);
}

void TransferRun::setSchoolWrittenHook(std::function<void(qint64)> hook)
{
    m_schoolWritten = std::move(hook);
}

void TransferRun::report(const TransferProgress &progress) const
{
    if (m_progress)
        m_progress(progress);
}

TransferRun::Result TransferRun::run()
{
    QSqlDatabase local = QSqlDatabase::database(m_localConnection, false);
    if (!local.isOpen())
        return failed(QStringLiteral("The local store is not open."));
    if (!QSqlDatabase::database(m_sourceConnection, false).isOpen())
        return failed(QStringLiteral("The source database is not open."));
    if (!local.transaction())
        return failed(errorText(local.lastError(), "The local store cannot begin a transaction."));

    SourceReader reader(m_sourceConnection, TransferSteps::all());
    StoreWriter writer(m_localConnection, TransferSteps::all());
    Result result = transfer(reader, writer);
    m_sourceStatistics = reader.statistics();
    QElapsedTimer commitTime;
    commitTime.start();
    if (result.outcome == Outcome::Committed && !local.commit())
        result = failed(errorText(local.lastError(), "The local store could not be saved."));
    if (result.outcome != Outcome::Committed)
        local.rollback();
    m_storeNanoseconds = writer.nanoseconds() + commitTime.nsecsElapsed();
    return result;
}

TransferRun::Result TransferRun::transfer(SourceReader &reader, StoreWriter &writer)
{
    const Result cancelled{Outcome::Cancelled, QString(), 0, 0};
    if (!writer.clear() || !writer.prepare())
        return failed(writer.lastError());

    report({});
    QList<SchoolRow> schools;
    if (!reader.prepare() || !reader.readSchools(&schools, [this] { return isCancelled(); }))
        return failed(reader.lastError());

    TransferProgress progress;
    progress.phase = TransferProgress::Phase::Transferring;
    progress.total = schools.size();
    report(progress);
    QElapsedTimer clock;
    clock.start();

    Result result{Outcome::Committed, QString(), 0, 0};
    SchoolRecord record;
    for (const SchoolRow &school : std::as_const(schools)) {
        if (isCancelled())
            return cancelled;
        if (!reader.readSchool(school, result.schools + 1, &record))
            return failed(reader.lastError());
        if (!writer.write(record))
            return failed(writer.lastError());
        ++result.schools;
        result.teachers += record.steps.value(TransferSteps::teachersStep()).size();

        progress.done = result.schools;
        progress.schoolCode = school.schoolCode;
        progress.elapsedMs = clock.elapsed();
        report(progress);
        if (m_schoolWritten)
            m_schoolWritten(result.schools);
    }
    if (isCancelled())
        return cancelled;
    progress.phase = TransferProgress::Phase::Committing;
    report(progress);
    return result;
}
