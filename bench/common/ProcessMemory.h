#pragma once

#include <QByteArray>
#include <QFile>

// Memory figures of the benchmark's own process, read from /proc/self/status. Any thread.
namespace ProcessMemory {

// A "Vm…" line of /proc/self/status in kB ("VmRSS:" now, "VmHWM:" the peak so far), or -1.
inline long kilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix(key);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

inline long peakKilobytes()
{
    return kilobytes("VmHWM:");
}

} // namespace ProcessMemory
