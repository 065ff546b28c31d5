#pragma once

#include "StoreLocation.h"

#include <QString>
#include <QStringList>

// The source stand-in of the test run and what the transfer tests read of the local store.
namespace StandinSource {

// The folder of the running stand-in (TAVOVL_STANDIN_DIR), empty when none is set up.
QString folder();
QString password();
// The logon's connection string for user tavo at the stand-in (with another password when
// given).
QString connectionString(const QString &password = StandinSource::password());
// The process environment the stand-in needs (ODBCSYSINI), for child processes.
QStringList environment();

// Every row of the three store tables as text, in a fixed order; NULL shows as <NULL>.
QString dump(const StoreLocation &store);
// Rows a store holds before a transfer, so a test can see that they survive.
QStringList previousContent();

} // namespace StandinSource
