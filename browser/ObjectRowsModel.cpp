#include "browser/ObjectRowsModel.h"

#include "browser/DatabaseText.h"

#include <QSqlError>

ObjectRowsModel::ObjectRowsModel(QSqlQuery &&query, const QString &connectionName, QObject *parent)
    : QAbstractTableModel(parent), m_query(std::move(query)), m_record(m_query->record()),
      m_connectionName(connectionName)
{
}

ObjectRowsModel::~ObjectRowsModel() = default;

Result<> ObjectRowsModel::readFirstBatch()
{
    return readBatch(firstBatch);
}

void ObjectRowsModel::release()
{
    m_atEnd = true;
    m_query.reset();
}

int ObjectRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ObjectRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_record.count();
}

QVariant ObjectRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
        return QVariant();
    const QVariant &value = m_values.at(qsizetype(index.row()) * m_record.count() + index.column());
    return value.isNull() ? QVariant() : value;
}

QVariant ObjectRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows carry no numbers: the first column of the grid stays blank.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    return m_record.fieldName(section);
}

bool ObjectRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void ObjectRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (const Result<> read = readBatch(laterBatch); !read)
        emit fetchFailed(read.error());
}

Result<> ObjectRowsModel::readBatch(int maxRows)
{
    const int columns = m_record.count();
    QList<QVariant> batch;
    batch.reserve(qsizetype(maxRows) * columns);
    int read = 0;
    Result<> ended = success();
    while (read < maxRows) {
        if (!m_query || !m_query->next()) {
            if (m_query && m_query->lastError().isValid())
                ended = Failure{databaseText(m_query->lastError())};
            release();
            break;
        }
        // Forward-only cursors hand their columns over in order only.
        for (int column = 0; column < columns; ++column)
            batch.append(m_query->value(column));
        ++read;
    }
    if (read > 0) {
        beginInsertRows(QModelIndex(), m_rows, m_rows + read - 1);
        m_values.append(std::move(batch));
        m_rows += read;
        endInsertRows();
    }
    return ended;
}
