#pragma once

// The C library's allocator keeps the memory a thread freed for that thread's next requests, and
// the transfer's threads each free large, short-lived things: the source driver's copy of a
// query's whole result, a batch's rows. Handing the free pages back to the system after such a
// step keeps the process's memory near what it really holds. A call within 50 ms of the last
// one, from whichever thread, does nothing. Any thread; a no-op where the allocator offers no
// such call.
namespace FreePages {

void release();

} // namespace FreePages
