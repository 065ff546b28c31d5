#include "transfer/TransferSettings.h"

#include "util/WholeNumberSetting.h"

QString TransferSettings::sourceConnectionsKey()
{
    return QStringLiteral("transfer/sourceConnections");
}

QString TransferSettings::sourceTimeoutKey()
{
    return QStringLiteral("transfer/sourceTimeoutSeconds");
}

int TransferSettings::sourceTimeoutSeconds()
{
    return wholeNumberSetting(sourceTimeoutKey(), 0, maximumSourceTimeoutSeconds,
                       defaultSourceTimeoutSeconds);
}

int TransferSettings::sourceConnections()
{
    return wholeNumberSetting(sourceConnectionsKey(), 1, maximumSourceConnections,
                       defaultSourceConnections);
}

QString TransferSettings::schoolsPerQueryKey()
{
    return QStringLiteral("transfer/schoolsPerQuery");
}

int TransferSettings::schoolsPerQuery()
{
    return wholeNumberSetting(schoolsPerQueryKey(), 1, maximumSchoolsPerQuery, defaultSchoolsPerQuery);
}
