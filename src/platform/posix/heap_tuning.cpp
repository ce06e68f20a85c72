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
    // Setting it also fixes glibc's mmap threshold at its 128 KB start, which otherwise rises to
    // the largest block freed: each larger block is then mapped and unmapped. Measured with
    // bench/whole_process.sh (page faults a frame on the title and in the world, peak RSS):
    // nothing set 312 / 0.34 / 117.0 MB; this 0.92 / 0.06 / 117.8 MB; this and a 32 MB mmap
    // threshold 0.64 / 0.00 / 119.3 MB. The few blocks past 128 KB cost under one fault a frame,
    // less than the larger threshold costs in peak memory, so the mmap threshold is left alone.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace platform::posix
