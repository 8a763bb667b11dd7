#include <unistd.h>

#include <cstring>

// An extension whose answer never ends.
int main() {
  char block[65536];
  std::memset(block, '[', sizeof block);
  while (::write(3, block, sizeof block) > 0) {
  }
}
