#include "SourceReaderThread.h"

#include "OrderedRecords.h"
#include "SourceDatabase.h"
#include "TransferSteps.h"

#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>

SourceReaderThread::SourceReaderThread(const QString &sourceConnection,
                                       const QString &ownConnection,
                                       const QList<SchoolRow> &schools, OrderedRecords &records)
    : m_sourceConnection(sourceConnection), m_connection(ownConnection), m_schools(schools),
      m_records(records)
{
}

SourceReaderThread::~SourceReaderThread()
{
    wait();
}

QString SourceReaderThread::waitUntilOpened()
{
    QMutexLocker lock(&m_mutex);
    while (!m_opened)
        m_openedCondition.wait(&m_mutex);
    return m_openError;
}

void SourceReaderThread::opened(const QString &error)
{
    QMutexLocker lock(&m_mutex);
    m_opened = true;
    m_openError = error;
    m_openedCondition.wakeAll();
}

void SourceReaderThread::run()
{
    const QString error = open();
    opened(error);
    if (error.isEmpty())
        readSchools();
    SourceDatabase::close(m_connection);
}

QString SourceReaderThread::open()
{
    // The clone carries the logon's connection string; it is made on this thread, so the
    // connection belongs to it.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_sourceConnection, m_connection);
    if (!db.isValid())
        return QStringLiteral("The source database is not open.");
    if (db.open())
        return QString();
    const QString error = db.lastError().text().trimmed();
    return error.isEmpty() ? QStringLiteral("The source database could not be opened.") : error;
}

void SourceReaderThread::readSchools()
{
    SourceReader reader(m_connection, TransferSteps::all());
    if (!reader.prepare()) {
        m_records.stop(reader.lastError());
    } else {
        while (const std::optional<qsizetype> index = m_records.claim()) {
            SchoolRecord record;
            if (!reader.readSchool(m_schools.at(*index), *index + 1, &record)) {
                m_records.stop(reader.lastError());
                break;
            }
            if (!m_records.deliver(*index, std::move(record)))
                break;
        }
    }
    m_statistics = reader.statistics();
}
