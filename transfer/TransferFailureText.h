#pragma once

#include <QString>

// The message of a failed transfer: the database's own text on its lines (without the lone
// separators the driver puts between its parts), and that the local store holds what it held
// before. Any thread.
QString transferFailureText(const QString &error);
// The same for a run that stopped at a school: its number in the school list (from 1), the
// list's length and the school's code come before the store's line.
QString transferFailureText(const QString &error, qint64 school, qint64 schoolCount,
                            const QString &schoolCode);
