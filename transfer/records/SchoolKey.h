#pragma once

#include <QString>
#include <QtGlobal>

// The school a per-school step works on: its running number in this transfer and its school
// code as the school query returned it. Value type; any thread.
struct SchoolKey
{
    qint64 number = 0;
    QString code;
};
