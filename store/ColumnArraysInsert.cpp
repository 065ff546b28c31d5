#include "store/ColumnArraysInsert.h"

#include "store/StoreEngine.h"

#include <QSqlError>

#include <charconv>
#include <iterator>

namespace {

// A Null as Qt's drivers see one: an invalid value, or a null text.
bool isNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString &&
           static_cast<const QString *>(value.constData())->isNull();
}

// Every element is quoted, so blanks, commas, braces and the text NULL stay what they are;
// inside the quotes only a quote and a backslash are escaped.
void appendQuoted(QString &array, const QString &text)
{
    array += u'"';
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            array += QStringView(text).mid(from, i - from);
            array += u'\\';
            from = i;
        }
    }
    array += QStringView(text).mid(from);
    array += u'"';
}

// False for a kind that is left to Qt.
bool appendElement(QString &array, const QVariant &value)
{
    if (isNull(value)) {
        array += QLatin1StringView("NULL");
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        appendQuoted(array, *static_cast<const QString *>(value.constData()));
        return true;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool: {
        // Formatted on the stack: a text a number would cost an allocation each.
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value.toLongLong());
        array += QLatin1StringView(digits, end.ptr);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

ColumnArraysInsert::ColumnArraysInsert(const QSqlDatabase &db, qsizetype columns)
    : m_columns(columns), m_query(db)
{
}

std::unique_ptr<ColumnArraysInsert> ColumnArraysInsert::prepare(const QSqlDatabase &db,
                                                                const StoreSchema::Table &table)
{
    if (!db.isOpen() || StoreEngine::of(db) != StoreEngine::Type::PostgreSql ||
        table.columns.isEmpty())
        return nullptr;
    QStringList arrays;
    for (const StoreSchema::Column &column : table.columns)
        arrays << QStringLiteral("cast(? as %1[])")
                      .arg(StoreSchema::columnType(StoreEngine::Type::PostgreSql, column.kind));
    std::unique_ptr<ColumnArraysInsert> insert(new ColumnArraysInsert(db, table.columns.size()));
    insert->m_query.setForwardOnly(true);
    if (!insert->m_query.prepare(
            QStringLiteral("insert into %1 (%2) select * from unnest(%3)")
                .arg(table.name, table.columnNames().join(u", "), arrays.join(u", "))))
        return nullptr;
    return insert;
}

QStringList ColumnArraysInsert::arrays(qsizetype columns, const QList<QVariantList> &rows,
                                       qsizetype count)
{
    QStringList arrays(columns);
    for (QString &array : arrays) {
        // Most values are short: room for a dozen characters each saves growing the text.
        array.reserve(count * 12 + 2);
        array += u'{';
    }
    for (qsizetype r = 0; r < count; ++r) {
        const QVariantList &row = rows.at(r);
        for (qsizetype c = 0; c < columns; ++c) {
            QString &array = arrays[c];
            if (r > 0)
                array += u',';
            if (!appendElement(array, c < row.size() ? row.at(c) : QVariant()))
                return {};
        }
    }
    for (QString &array : arrays)
        array += u'}';
    return arrays;
}

Result<bool> ColumnArraysInsert::execute(const QList<QVariantList> &rows, qsizetype count)
{
    const QStringList values = arrays(m_columns, rows, count);
    if (values.isEmpty())
        return false;
    for (qsizetype c = 0; c < values.size(); ++c)
        m_query.bindValue(int(c), values.at(c));
    if (!m_query.exec()) {
        const QString error = m_query.lastError().text().trimmed();
        return Failure{error.isEmpty() ? QStringLiteral("The local store refused a statement.")
                                       : error};
    }
    return true;
}
