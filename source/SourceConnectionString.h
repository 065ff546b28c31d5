#pragma once

#include <QString>

// The ODBC connection string of the source database, built from the logon's three boxes.
// Pure functions, any thread.
namespace SourceConnectionString {

// A value as it may stand right after "NAME=" in a connection string: values holding a semicolon
// or a brace are written in braces, with every closing brace doubled, so they cannot add or
// change an attribute. Drivers read a value as braced only when the brace follows the equals
// sign directly.
QString attributeValue(const QString &value);

// userId, password and database are the trimmed box texts; databaseBoxEmpty tells whether the
// Database box was empty as typed (a box of blanks still gives "SERVER=;").
QString build(const QString &userId, const QString &password, const QString &database,
              bool databaseBoxEmpty);

// Leading and trailing blanks removed (blanks only, as the logon boxes are trimmed).
QString trimBlanks(const QString &text);

} // namespace SourceConnectionString
