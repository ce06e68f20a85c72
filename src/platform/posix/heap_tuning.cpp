#include "platform/posix/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::posix {

void keepFreedHeapMemory() {
#if defined(__GLIBC__)
    // glibc gives the free top of the heap back once it passes a threshold that it moves on its
    // own as blocks come and go; with the renderer's mix of blocks, thresholds of a few MB still
    // trimmed in some runs and not in others, 16 MB and more never did. The frames' churn then
    // stays inside the process; the peak does not grow, since the kept memory is what the next
    // frame allocates again.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace platform::posix
