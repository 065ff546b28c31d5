// The school's teachers, numbered from 1 in the order the source returns them.
#include "transfer/steps/Teachers.h"
#include "transfer/values/CodeRules.h"

namespace {

QList<ColumnMapping> teacherColumns()
{
    return {
        {QStringLiteral("tchname"), QStringLiteral("t.tchname"), Conversion::text()},
        {QStringLiteral("gender"), QStringLiteral("t.sex"),
         Conversion::decoded(CodeRules::gender())},
        {QStringLiteral("caste"), QStringLiteral("c.tchcaste_desc"), Conversion::text()},
        {QStringLiteral("category"), QStringLiteral("ct.tchcat_desc"), Conversion::text()},
        {QStringLiteral("post_status"), QStringLiteral("t.post_status"),
         Conversion::decoded(CodeRules::postStatus())},
        {QStringLiteral("clstaught"), QStringLiteral("cl.tchclstaught_desc"), Conversion::text()},
        {QStringLiteral("appointed4sub"), QStringLiteral("s.tchsubtaught_desc"),
         Conversion::text()},
        {QStringLiteral("cadre"), QStringLiteral("t.supvar2"),
         Conversion::decoded(CodeRules::cadre())},
        {QStringLiteral("mobileno"), QStringLiteral("t.supvar9"), Conversion::text()},
    };
}

} // namespace

namespace TransferSteps {

TransferStep teachers()
{
    // A teacher whose caste, category, classes or subject has no lookup row is not returned,
    // so the numbers of the others stay without gaps.
    const QList<ColumnMapping> columns = teacherColumns();
    TransferStep step;
    step.selectList = ColumnMapping::selectList(columns);
    step.from = QStringLiteral("zodez_teacher t, zodez_tchcaste c, zodez_tchcat ct, "
                               "zodez_tchclstaught cl, zodez_tchsubtaught s");
    step.conditions = QStringLiteral("t.caste=c.tchcaste_id and t.category=ct.tchcat_id "
                                     "and t.cls_taught=cl.tchclstaught_id "
                                     "and t.appointsub=s.tchsubtaught_id");
    step.schoolColumn = QStringLiteral("t.schcd");
    step.everyRow = true;
    step.storeTable = TransferStep::StoreTable::Teachers;
    step.storeColumns = QStringList{QStringLiteral("id"), QStringLiteral("schcode")} +
                        ColumnMapping::targets(columns);
    step.storeValues = [columns](const SchoolKey &school, const QList<QVariantList> &rows) {
        QList<StoreValues> teachers;
        qint64 number = 0;
        for (const QVariantList &row : rows) {
            StoreValues values{QVariant::fromValue<qint64>(++number), school.code};
            values << ColumnMapping::convert(columns, row);
            teachers << values;
        }
        return teachers;
    };
    return step;
}

} // namespace TransferSteps
