#include "store/StoreSchema.h"

#include <QFile>
#include <QRegularExpression>

// The schema lives in a resource of this static library, which must be registered by hand.
static void initStoreResources()
{
    Q_INIT_RESOURCE(store);
}

namespace StoreSchema {
namespace {

// The tables and indexes read from the schema file, once; immutable after that, any thread.
struct Schema
{
    QList<Table> tables;
    QList<Index> indexes;
};

QStringList statementsOfFile()
{
    initStoreResources();
    QFile file(QStringLiteral(":/store/schema.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("the store's schema resource is missing");
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString &part : text.split(u';')) {
        const QString statement = part.simplified();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

// The file's own types are SQLite's: INTEGER for whole numbers, TEXT for text.
Kind kindOf(const QString &type)
{
    if (type.compare(QLatin1StringView("INTEGER"), Qt::CaseInsensitive) == 0)
        return Kind::WholeNumber;
    if (type.compare(QLatin1StringView("TEXT"), Qt::CaseInsensitive) == 0)
        return Kind::Text;
    qFatal("the store's schema has a column type it does not know: %s", qPrintable(type));
}

Schema parse()
{
    static const QRegularExpression createTable(QStringLiteral(R"(^CREATE TABLE (\w+) \((.*)\)$)"));
    static const QRegularExpression createIndex(
        QStringLiteral(R"(^CREATE INDEX (\w+) ON (\w+) \((.*)\)$)"));
    Schema schema;
    for (const QString &statement : statementsOfFile()) {
        if (const auto match = createTable.match(statement); match.hasMatch()) {
            Table table{match.captured(1), {}};
            for (const QString &definition : match.captured(2).split(u',')) {
                const QStringList words = definition.simplified().split(u' ');
                if (words.size() != 2)
                    qFatal("the store's schema has a column it cannot read: %s",
                           qPrintable(definition));
                table.columns.append({words.at(0), kindOf(words.at(1))});
            }
            schema.tables.append(table);
        } else if (const auto index = createIndex.match(statement); index.hasMatch()) {
            QStringList columns;
            for (const QString &column : index.captured(3).split(u','))
                columns << column.trimmed();
            schema.indexes.append({index.captured(1), index.captured(2), columns});
        } else {
            qFatal("the store's schema has a statement it cannot read: %s", qPrintable(statement));
        }
    }
    return schema;
}

const Schema &schema()
{
    static const Schema parsed = parse();
    return parsed;
}

Result<> namesFit(const Table &table, const QStringList &foundColumns);

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << u'"' + name + u'"';
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return names;
}

const QList<Table> &tables()
{
    return schema().tables;
}

const QList<Index> &indexes()
{
    return schema().indexes;
}

const Table *table(const QString &name)
{
    for (const Table &candidate : tables()) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

QString columnType(StoreEngine::Type engine, Kind kind)
{
    switch (engine) {
    case StoreEngine::Type::Sqlite:
        return kind == Kind::WholeNumber ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
    case StoreEngine::Type::PostgreSql:
        return kind == Kind::WholeNumber ? QStringLiteral("BIGINT") : QStringLiteral("TEXT");
    case StoreEngine::Type::Other:
        break;
    }
    return QString();
}

QStringList createStatements(const Table &table, StoreEngine::Type engine)
{
    QStringList definitions;
    for (const Column &column : table.columns)
        definitions << column.name + u' ' + columnType(engine, column.kind);
    QStringList statements{QStringLiteral("CREATE TABLE %1 (%2)")
                               .arg(table.name, definitions.join(QStringLiteral(", ")))};
    for (const Index &index : indexes()) {
        if (index.table == table.name)
            statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(index.name, index.table,
                                   index.columns.join(QStringLiteral(", ")));
    }
    return statements;
}

FoundColumn::Holds sqliteHolds(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.trimmed().isEmpty())
        return FoundColumn::Holds::Anything;
    if (type.contains(QLatin1StringView("INT")))
        return FoundColumn::Holds::WholeNumbers;
    if (type.contains(QLatin1StringView("CHAR")) || type.contains(QLatin1StringView("CLOB")) ||
        type.contains(QLatin1StringView("TEXT")))
        return FoundColumn::Holds::Text;
    return FoundColumn::Holds::Other;
}

namespace {

QString holdsText(FoundColumn::Holds holds)
{
    switch (holds) {
    case FoundColumn::Holds::WholeNumbers:
        return QStringLiteral("whole numbers");
    case FoundColumn::Holds::Text:
        return QStringLiteral("text");
    case FoundColumn::Holds::Anything:
    case FoundColumn::Holds::Other:
        break;
    }
    return QStringLiteral("neither whole numbers nor text");
}

bool holdsKind(FoundColumn::Holds holds, Kind kind)
{
    switch (holds) {
    case FoundColumn::Holds::WholeNumbers:
        return kind == Kind::WholeNumber;
    case FoundColumn::Holds::Text:
        return kind == Kind::Text;
    case FoundColumn::Holds::Anything:
        return true;
    case FoundColumn::Holds::Other:
        break;
    }
    return false;
}

// The readers sum whole-number columns and order teachers by number; a number kept as text
// would sort 1, 10, 11, 2.
Result<> kindsFit(const Table &table, const QList<FoundColumn> &found)
{
    for (qsizetype i = 0; i < table.columns.size() && i < found.size(); ++i) {
        const Column &wanted = table.columns.at(i);
        const FoundColumn &column = found.at(i);
        if (holdsKind(column.holds, wanted.kind))
            continue;
        const FoundColumn::Holds needed = wanted.kind == Kind::WholeNumber
                                              ? FoundColumn::Holds::WholeNumbers
                                              : FoundColumn::Holds::Text;
        return Failure{
            QStringLiteral("its column %1 \"%2\" holds %3 (%4) where the store needs %5")
                .arg(i + 1)
                .arg(column.name, holdsText(column.holds), column.type, holdsText(needed))};
    }
    return success();
}

} // namespace

Result<> columnsFit(const Table &table, const QList<FoundColumn> &foundColumns)
{
    QStringList found;
    for (const FoundColumn &column : foundColumns)
        found << column.name;
    return namesFit(table, found).and_then([&] { return kindsFit(table, foundColumns); });
}

namespace {

Result<> namesFit(const Table &table, const QStringList &foundColumns)
{
    const QStringList wanted = table.columnNames();
    QStringList missing;
    for (const QString &name : wanted) {
        if (!containsName(foundColumns, name))
            missing << name;
    }
    QStringList extra;
    for (const QString &name : foundColumns) {
        if (!containsName(wanted, name))
            extra << name;
    }
    QStringList parts;
    if (!missing.isEmpty())
        parts << QStringLiteral("it lacks %1 %2")
                     .arg(missing.size() == 1 ? QStringLiteral("the column")
                                              : QStringLiteral("the columns"),
                          quotedList(missing));
    if (!extra.isEmpty())
        parts << QStringLiteral("it has %1 %2 that the store does not use")
                     .arg(extra.size() == 1 ? QStringLiteral("a column")
                                            : QStringLiteral("columns"),
                          quotedList(extra));
    if (!parts.isEmpty())
        return Failure{parts.join(QStringLiteral("; "))};
    if (foundColumns.size() != wanted.size())
        return Failure{QStringLiteral("it has %1 columns where the store needs %2")
                           .arg(foundColumns.size())
                           .arg(wanted.size())};
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (foundColumns.at(i).compare(wanted.at(i), Qt::CaseInsensitive) != 0)
            return Failure{QStringLiteral("its column %1 is \"%2\" where the store needs \"%3\" "
                                          "(the columns are read by position)")
                               .arg(i + 1)
                               .arg(foundColumns.at(i), wanted.at(i))};
    }
    return success();
}

} // namespace

} // namespace StoreSchema
