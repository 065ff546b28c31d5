#include "transfer/values/SchoolCodes.h"

#include "transfer/values/CodeRules.h"

SchoolCodes SchoolCodes::fromCodes(const QVariant &management, const QVariant &category,
                                   const QVariant &schoolType, const QVariant &status,
                                   const QVariant &area)
{
    return {CodeRules::management().decode(management), CodeRules::category().decode(category),
            CodeRules::schoolType().decode(schoolType), CodeRules::status().decode(status),
            CodeRules::area().decode(area)};
}
