// Instructional days, the school management committee, CCE and the two bank accounts.
#include "transfer/steps/RteAndSmdc.h"
#include "transfer/values/CodeRules.h"

namespace TransferSteps {

TransferStep instructionalDaysAndCommittee()
{
    return TransferStep::masterUpdate(
        QStringLiteral("ZODEZ_rteinfo"),
        {
            {QStringLiteral("inst_days_p"), QStringLiteral("workdays_pr"), Conversion::decimal()},
            {QStringLiteral("inst_days_up"), QStringLiteral("workdays_upr"), Conversion::decimal()},
            {QStringLiteral("cce"), QStringLiteral("cce_yn"),
             Conversion::decoded(CodeRules::yesElseNo())},
            {QStringLiteral("smc_mem_m"), QStringLiteral("smcmem_m"), Conversion::decimal()},
            {QStringLiteral("smc_mem_f"), QStringLiteral("smcmem_f"), Conversion::decimal()},
            {QStringLiteral("smc"), QStringLiteral("smc_yn"),
             Conversion::decoded(CodeRules::committeeConstituted())},
            {QStringLiteral("smcacno"), QStringLiteral("smcacno"), Conversion::text()},
            {QStringLiteral("ifsccode"), QStringLiteral("ifsccode"), Conversion::text()},
            {QStringLiteral("smcbank"), QStringLiteral("smcbank"), Conversion::text()},
        });
}

TransferStep secondaryDaysAndAccount()
{
    return TransferStep::masterUpdate(
        QStringLiteral("ZODEZ_smdc"),
        {
            {QStringLiteral("inst_days_sec"), QStringLiteral("workdays_sec"),
             Conversion::decimal()},
            {QStringLiteral("inst_days_hsec"), QStringLiteral("workdays_hsec"),
             Conversion::decimal()},
            {QStringLiteral("bankname"), QStringLiteral("bankname"), Conversion::text()},
            {QStringLiteral("bankacno"), QStringLiteral("bankacno"), Conversion::text()},
            {QStringLiteral("ifsc"), QStringLiteral("ifsc"), Conversion::text()},
        });
}

} // namespace TransferSteps
