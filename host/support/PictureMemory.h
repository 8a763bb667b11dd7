#pragma once

namespace host {

// Tells the allocator to keep the memory of freed pictures for the next ones. A picture's
// buffers (its pixels, its rows filtered and compressed) are a few megabytes each; by default
// each is mapped afresh, zeroed by the kernel, and unmapped when it is freed, and the unmapping
// stalls every other drawing thread. Kept in the heap, a set's pictures reuse what the last one
// freed: measured on `record` of 80 pictures, a third less CPU on one core and a sixth less on
// six, and a tenth of the page faults. For the commands that draw, from their start.
void keepPictureMemory();

}  // namespace host
