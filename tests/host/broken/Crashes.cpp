#include <unistd.h>
#include <csignal>

// An extension that dies on the first request it reads.
int main() {
  char byte;
  while (::read(3, &byte, 1) == 1 && byte != '\n') {
  }
  std::raise(SIGSEGV);
}
