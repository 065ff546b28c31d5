#include "transfer/steps/TransferSteps.h"

#include "transfer/steps/BuildingAndFacilities.h"
#include "transfer/steps/Enrolment.h"
#include "transfer/steps/GrantsAndFunds.h"
#include "transfer/steps/RteAndSmdc.h"
#include "transfer/steps/Teachers.h"

namespace TransferSteps {

const QList<TransferStep> &all()
{
    static const QList<TransferStep> steps = [] {
        QList<TransferStep> list;
        list << grantsAndContact();
        list << funds();
        list << instructionalDaysAndCommittee();
        list << secondaryDaysAndAccount();
        list << building();
        list << enrolment();
        list << facilities();
        list << midDayMeal();
        list << teachers();
        return list;
    }();
    return steps;
}

qsizetype teachersStep()
{
    // The teachers are the last step of a school.
    return all().size() - 1;
}

} // namespace TransferSteps
