// The school's enrolment row: pupils of one academic year summed by the source, by class and
// gender.
#include "transfer/steps/Enrolment.h"
#include "transfer/values/SourceValue.h"

#include <QStringList>

namespace {

constexpr int classes = 12;

// "sum(E.C1_B) as B1, sum(E.C1_G) as G1, ... sum(E.C12_G) as G12": boys before girls, class 1
// first.
QString classSums()
{
    QStringList sums;
    for (int n = 1; n <= classes; ++n) {
        sums << QStringLiteral("sum(E.C%1_B) as B%1").arg(n);
        sums << QStringLiteral("sum(E.C%1_G) as G%1").arg(n);
    }
    return sums.join(QStringLiteral(", "));
}

// The class sums of the rows of table that meet conditions, summed by the source.
TransferStep sumsStep(const char *table, const char *conditions)
{
    TransferStep step;
    step.selectList = classSums();
    step.from = QLatin1StringView(table) + QStringLiteral(" E");
    step.conditions = QLatin1StringView(conditions);
    step.schoolColumn = QStringLiteral("E.schcd");
    step.sums = true;
    return step;
}

// "tot1b", "tot1g", ... "tot12g" for the prefix "tot".
QStringList classColumns(const char *prefix)
{
    QStringList columns;
    for (int n = 1; n <= classes; ++n)
        columns << QStringLiteral("%1%2b").arg(QLatin1StringView(prefix)).arg(n)
                << QStringLiteral("%1%2g").arg(QLatin1StringView(prefix)).arg(n);
    return columns;
}

// The 24 sums as whole numbers, a Null sum counting as 0.
StoreValues wholeSums(const QVariantList &row)
{
    StoreValues values;
    for (int i = 0; i < 2 * classes; ++i)
        values << QVariant::fromValue<qint64>(SourceValue::wholeNumber(row.value(i)));
    return values;
}

const char *const totals = "e.itemidgroup=1 and E.CASTEID in (1,2,3,4) and e.ac_year='2012-13'";
const char *const scheduledCastes =
    "e.itemidgroup=1 and E.CASTEID in (2,3) and e.ac_year='2012-13'";
const char *const specialNeeds = "e.ac_year='2012-13'";

TransferStep totalsInsert()
{
    const QStringList columns =
        QStringList{QStringLiteral("id"), QStringLiteral("schcode")} + classColumns("tot");
    TransferStep step = sumsStep("ZODEZ_ENROLMENT09", totals);
    step.storeTable = TransferStep::StoreTable::Enrolment;
    step.storeColumns = columns;
    step.storeValues = [](const SchoolKey &school, const QList<QVariantList> &rows) {
        StoreValues values{QVariant::fromValue<qint64>(school.number), school.code};
        values << wholeSums(rows.first());
        return QList<StoreValues>{values};
    };
    return step;
}

TransferStep scheduledCasteUpdate()
{
    TransferStep step = sumsStep("ZODEZ_ENROLMENT09", scheduledCastes);
    step.storeTable = TransferStep::StoreTable::Enrolment;
    step.storeColumns = classColumns("sc");
    step.storeValues = [](const SchoolKey &, const QList<QVariantList> &rows) {
        return QList<StoreValues>{wholeSums(rows.first())};
    };
    return step;
}

TransferStep specialNeedsUpdate()
{
    QStringList columns;
    for (int n = 1; n <= classes; ++n)
        columns << QStringLiteral("cwsn%1").arg(n);
    TransferStep step = sumsStep("ZODEZ_DISABILITY09", specialNeeds);
    step.storeTable = TransferStep::StoreTable::Enrolment;
    step.storeColumns = columns;
    step.storeValues = [](const SchoolKey &, const QList<QVariantList> &rows) {
        // Children with special needs of a class: boys and girls together.
        const StoreValues sums = wholeSums(rows.first());
        StoreValues values;
        for (int n = 0; n < classes; ++n)
            values << QVariant::fromValue<qint64>(sums.at(2 * n).toLongLong() +
                                                  sums.at(2 * n + 1).toLongLong());
        return QList<StoreValues>{values};
    };
    return step;
}

} // namespace

namespace TransferSteps {

QList<TransferStep> enrolment()
{
    // The totals make the school's enrolment row; the other two fill more of its columns.
    return {totalsInsert(), scheduledCasteUpdate(), specialNeedsUpdate()};
}

} // namespace TransferSteps
