#include <unistd.h>

// An extension that answers every request with a line that is no reply.
int main() {
  char byte;
  while (::read(3, &byte, 1) == 1)
    if (byte == '\n') (void)!::write(3, "\x01garbage{]\n", 11);
}
