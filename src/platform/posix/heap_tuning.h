// How the C library's heap hands memory back to the system, set once at the program entry.
#pragma once

namespace platform::posix {

// Keeps freed heap memory for reuse instead of returning it to the system after every large free.
// The software renderer allocates and frees a 64 KB vertex block for each glyph it draws; with
// glibc's default each free could give the top of the heap back, and the next glyph touched it
// afresh: some 300 page faults a frame on the title menu. Does nothing where the C library has
// no such setting.
void keepFreedHeapMemory();

}  // namespace platform::posix
