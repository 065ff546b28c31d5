#pragma once

#include <QString>

// The program's settings of the transfer, kept with the user's other settings (QSettings of
// the application). Any thread.
namespace TransferSettings {

// Source connections that read schools at the same time, unless set otherwise.
constexpr int defaultSourceConnections = 4;
// The most a setting or a command line may ask for.
constexpr int maximumSourceConnections = 32;

// The settings key of the number of source connections ("transfer/sourceConnections").
QString sourceConnectionsKey();
// The number of source connections the window's transfers use: the setting when it is a
// whole number from 1 to maximumSourceConnections, otherwise the default.
int sourceConnections();

} // namespace TransferSettings
