#include <unistd.h>

// An extension that takes requests and never answers; it ends only when it is stopped.
int main() {
  char buffer[4096];
  while (::read(3, buffer, sizeof buffer) > 0) {
  }
  for (;;) ::pause();
}
