#pragma once

#include "transfer/TransferRun.h"

#include <QString>

// The message of a failed transfer: the database's own text on its lines (without the lone
// separators the driver puts between its parts), where the run stopped when it stopped at a
// school, and that the local store holds what it held before. Any thread.
QString transferFailureText(const TransferRun::Summary &result);
