#pragma once

#include "util/Result.h"

#include <QString>

class QTemporaryDir;

// Generated schools in a new SQLite store for the report card
// benchmarks: every master column holds a value, texts have a realistic length, each school
// has an enrolment row and the same number of teachers. School codes are 11 characters and
// ascend with the school number; pe spreads the schools over seven blocks. One thread.
namespace SyntheticCardStore {

// The code of school number school (from 0).
QString code(int school);

// Fills the store that connection has open, in one transaction; fails with the database's text.
Result<> fill(const QString &connection, int schools, int teachersPerSchool);

// Opens a new store file at path under connection and fills it.
Result<> create(const QString &connection, const QString &path, int schools, int teachersPerSchool);

// Before the QGuiApplication: painting without a display, with a private runtime folder in dir.
void useOffscreenPlatform(const QTemporaryDir &dir);

} // namespace SyntheticCardStore
