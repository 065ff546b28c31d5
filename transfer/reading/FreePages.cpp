#include "transfer/reading/FreePages.h"

#include <QDeadlineTimer>

#include <atomic>
#include <cstdlib> // defines __GLIBC__ with the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Handing pages back costs a walk over every arena and, later, the page faults that take them
// again: a few times a second keeps the footprint down for a fraction of the system time that
// every call from every reader would take.
constexpr qint64 gapMs = 50;
} // namespace

void FreePages::release()
{
#ifdef __GLIBC__
    static std::atomic<qint64> last{0};
    const qint64 now = QDeadlineTimer::current().deadline();
    qint64 before = last.load();
    if (now - before < gapMs || !last.compare_exchange_strong(before, now))
        return;
    malloc_trim(0);
#endif
}
