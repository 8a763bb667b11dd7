#include "host/support/PictureMemory.h"

#include <malloc.h>

namespace host {

void keepPictureMemory() {
  // Above the largest picture a widget takes (a large one at @3x: 5 MB of pixels).
  constexpr int kMappedFrom = 32 << 20;
  // What stays free at the top of the heap before it is given back: a few pictures' worth.
  constexpr int kGivenBackAbove = 16 << 20;
  ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  ::mallopt(M_TRIM_THRESHOLD, kGivenBackAbove);
}

}  // namespace host
