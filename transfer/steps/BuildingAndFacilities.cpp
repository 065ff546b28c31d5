// The infrastructure columns of master: building, facilities and mid-day meal.
#include "transfer/steps/BuildingAndFacilities.h"
#include "transfer/values/CodeRules.h"

namespace {

ColumnMapping whole(const char *column)
{
    return {QString::fromLatin1(column), QString::fromLatin1(column), Conversion::wholeNumber()};
}

ColumnMapping flag(const char *target, const char *source)
{
    return {QString::fromLatin1(target), QString::fromLatin1(source),
            Conversion::decoded(CodeRules::yesNoDash())};
}

} // namespace

namespace TransferSteps {

TransferStep building()
{
    return TransferStep::masterUpdate(
        QStringLiteral("ZODEZ_bldeqp"),
        {
            {QStringLiteral("status_sch_bld"), QStringLiteral("bldstatus"),
             Conversion::decoded(CodeRules::buildingStatus())},
            whole("clrooms"),
            whole("clsunderconst"),
            flag("land4cls_yn", "land4cls_yn"),
            whole("totcls9"),
            whole("totcls10"),
            whole("totcls11"),
            whole("totcls12"),
            whole("clsuconst9"),
            whole("clsuconst10"),
            whole("clsuconst11"),
            whole("clsuconst12"),
            whole("othrooms"),
            {QStringLiteral("dft"), QStringLiteral("toiletd"),
             Conversion::decoded(CodeRules::yesElseNo())},
            {QStringLiteral("bwall"), QStringLiteral("bndrywall"),
             Conversion::decoded(CodeRules::boundaryWall())},
            flag("library_yn", "library_yn"),
        });
}

TransferStep facilities()
{
    // The source adds up the three major-repair counts, so the sum is Null (stored as 0) when
    // any of them is Null.
    return TransferStep::masterUpdate(
        QStringLiteral("ZODEZ_bldeqp"),
        {
            {QStringLiteral("clsmajor_e"),
             QStringLiteral("clmajor + clmajor_ppu + clmajor_kuc as clmajor"),
             Conversion::wholeNumber()},
            {QStringLiteral("clsmajor_s"), QStringLiteral("clmajors"), Conversion::wholeNumber()},
            {QStringLiteral("clsmajor_hs"), QStringLiteral("clmajorhs"), Conversion::wholeNumber()},
            flag("hmroom", "hmroom_yn"),
            {QStringLiteral("totcomp"), QStringLiteral("computer"), Conversion::decimal()},
            {QStringLiteral("funcomp"), QStringLiteral("comp_func"), Conversion::decimal()},
            {QStringLiteral("toiletb"), QStringLiteral("ToiletB"), Conversion::wholeNumber()},
            {QStringLiteral("toiletg"), QStringLiteral("Toilet_g"), Conversion::wholeNumber()},
            {QStringLiteral("toiletb_f"), QStringLiteral("ToiletB_func"),
             Conversion::wholeNumber()},
            {QStringLiteral("toiletg_f"), QStringLiteral("Toiletg_func"),
             Conversion::wholeNumber()},
            whole("urinals_b"),
            flag("electric_yn", "electric_yn"),
            flag("pground_yn", "pground_yn"),
            flag("land4pground_yn", "land4pground_yn"),
            {QStringLiteral("water"), QStringLiteral("water"),
             Conversion::decoded(CodeRules::drinkingWater())},
            flag("water_func_yn", "water_func_yn"),
            flag("rampsneeded_yn", "rampsneeded_yn"),
            flag("ramps_yn", "ramps_yn"),
            flag("Handrails", "Handrails"),
        });
}

TransferStep midDayMeal()
{
    return TransferStep::masterUpdate(QStringLiteral("ZODEZ_mdm"),
                                      {
                                          {QStringLiteral("mdm"), QStringLiteral("mealsinsch"),
                                           Conversion::decoded(CodeRules::midDayMeal())},
                                          {QStringLiteral("kitchen"), QStringLiteral("kitshed"),
                                           Conversion::decoded(CodeRules::kitchenShed())},
                                      });
}

} // namespace TransferSteps
