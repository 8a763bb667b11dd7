#include <unistd.h>
#include <cstdlib>

// An extension that dies on the first request it reads.
int main() {
  char byte;
  while (::read(3, &byte, 1) == 1 && byte != '\n') {
  }
  std::abort();
}
