#include <unistd.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// An extension that answers every request with a timeline of no entries, and on its second takes a
// while and holds 40 MB more than before, written to, so that it stays resident.
int main() {
  constexpr std::size_t kHeldBytes = 40u * 1024 * 1024;
  std::vector<char> held;
  int served = 0;
  char byte;
  while (::read(3, &byte, 1) == 1) {
    if (byte != '\n') continue;
    if (++served == 2) {
      held.resize(kHeldBytes);
      // Through a volatile pointer, so that no optimizer drops the writes nothing reads.
      volatile char* page = held.data();
      for (std::size_t at = 0; at < held.size(); at += 4096) page[at] = 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::string reply = R"({"entries":[],"policy":{"after":"2026-01-01T00:00:00.000Z"}})"
                              "\n";
    if (::write(3, reply.data(), reply.size()) != ssize_t(reply.size())) return 1;
  }
  return 0;
}
