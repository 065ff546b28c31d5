#pragma once

#include <QString>

// Writes a command's message to standard error, each of its lines starting with
// "tavovl <command>: ", so that a message of several lines (a database's own text, a file and
// why it could not be written) still reads as the command's in a terminal or a log. Control
// characters in it (from an argument, a stored value, a driver's text) are shown escaped.
// Main thread.
void printCommandMessage(const QString &command, const QString &text);
