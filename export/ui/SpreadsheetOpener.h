#pragma once

#include <QString>

#include <functional>

// Opens a written workbook with the desktop's spreadsheet application. GUI thread only.
// Tests replace the opener so that no application is started.
class SpreadsheetOpener
{
public:
    using Opener = std::function<bool(const QString &path)>;

    // True when an application could be started for the file.
    static bool open(const QString &path);

    // Installs (or, with an empty function, removes) a replacement; returns the previous one.
    static Opener setOpener(Opener opener);
};
