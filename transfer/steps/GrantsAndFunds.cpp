// The money columns of master and its contact column.
#include "transfer/steps/GrantsAndFunds.h"
#include "transfer/values/SourceValue.h"

namespace {

// The three KEP grants, received and spent. A Null amount is "0" in the first three columns
// and empty text in the last three, as the source system has always stored them.
QList<ColumnMapping> kepGrants()
{
    return {
        {QStringLiteral("kep_sgrant_r"), QStringLiteral("conti_r"), Conversion::decimalOrZero()},
        {QStringLiteral("kep_sgrant_e"), QStringLiteral("conti_e"), Conversion::decimalOrZero()},
        {QStringLiteral("kep_tgrant_r"), QStringLiteral("tlm_r"), Conversion::decimalOrZero()},
        {QStringLiteral("kep_tgrant_e"), QStringLiteral("tlm_e"), Conversion::decimal()},
        {QStringLiteral("kep_rmgrant_r"), QStringLiteral("schmntcgrant_r"), Conversion::decimal()},
        {QStringLiteral("kep_rmgrant_e"), QStringLiteral("schmntcgrant_e"), Conversion::decimal()},
    };
}

// One RMSA fund item of the source and the store columns of its received and spent amounts.
// Fixed data, any thread.
struct FundItem
{
    int group;
    int item;
    const char *received;
    const char *spent;
};

// The RMSA fund items in the order they are transferred.
constexpr FundItem fundItems[] = {
    {1, 1, "rmsa_cwgrant_r", "rmsa_cwgrant_e"}, // civil works
    {2, 2, "rmsa_mrgrant_r", "rmsa_mrgrant_e"}, // minor repair
    {2, 3, "rmsa_lrgrant_r", "rmsa_lrgrant_e"}, // laboratory repair
    {2, 4, "rmsa_rmgrant_r", "rmsa_rmgrant_e"}, // reading material
    {2, 5, "rmsa_bgrant_r", "rmsa_bgrant_e"},   // electricity, telephone and water bills
    {3, 6, "rmsa_ogrant_r", "rmsa_ogrant_e"},   // other
};

} // namespace

namespace TransferSteps {

QString contactDetail(const QVariant &areaCode, const QVariant &telephone, const QVariant &mobile)
{
    const QString separator = QStringLiteral(" - ");
    return SourceValue::text(areaCode) + separator + SourceValue::text(telephone) + separator +
           SourceValue::text(mobile);
}

TransferStep grantsAndContact()
{
    const QList<ColumnMapping> grants = kepGrants();
    TransferStep step;
    step.selectList =
        ColumnMapping::selectList(grants) + QStringLiteral(", stdcode1, phone1, mobile1");
    step.from = QStringLiteral("ZODEZ_MASTER");
    step.storeColumns = ColumnMapping::targets(grants) << QStringLiteral("contactdetail");
    step.storeValues = [grants](const SchoolKey &, const QList<QVariantList> &rows) {
        const QVariantList &row = rows.first();
        const qsizetype contact = grants.size();
        StoreValues values = ColumnMapping::convert(grants, row);
        values << contactDetail(row.value(contact), row.value(contact + 1), row.value(contact + 2));
        return QList<StoreValues>{values};
    };
    return step;
}

QList<TransferStep> funds()
{
    QList<TransferStep> steps;
    for (const FundItem &fund : fundItems) {
        const QList<ColumnMapping> amounts{
            {QString::fromLatin1(fund.received), QStringLiteral("amt_r"), Conversion::decimal()},
            {QString::fromLatin1(fund.spent), QStringLiteral("amt_u"), Conversion::decimal()},
        };
        TransferStep step;
        step.selectList = ColumnMapping::selectList(amounts);
        step.from = QStringLiteral("ZODEZ_funds");
        step.conditions = QStringLiteral("itemidgroup = ? and itemid = ?");
        step.sourceParameters = {fund.group, fund.item};
        step.storeColumns = ColumnMapping::targets(amounts);
        step.storeValues = [amounts](const SchoolKey &, const QList<QVariantList> &rows) {
            return QList<StoreValues>{ColumnMapping::convert(amounts, rows.first())};
        };
        steps << step;
    }
    return steps;
}

} // namespace TransferSteps
