#include "transfer/FreePages.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

void FreePages::release()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
