#pragma once

#include "util/Result.h"

#include <QSqlDatabase>
#include <QStringList>

// Running a test fixture's statements on a connection the caller has open. Thread of the
// connection.
namespace FixtureStatements {

// Runs the statements in order and stops at the first that fails: its failure names the
// statement and gives the database's text, for ASSERT_OK.
Result<> run(const QSqlDatabase &db, const QStringList &statements);

} // namespace FixtureStatements
