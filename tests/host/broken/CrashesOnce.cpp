#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// An extension whose first process dies on its first request and whose later processes answer
// every request with one widget named after the process and the request's number, so that a
// test can tell which process served it. The first process leaves a mark in the groups folder.
int main() {
  const char* groups = std::getenv("APP_GROUPS_DIR");
  if (!groups) return 2;
  const std::string mark = std::string(groups) + "/crashed-once";
  const bool crashes = ::access(mark.c_str(), F_OK) != 0;
  if (crashes) ::close(::open(mark.c_str(), O_CREAT | O_WRONLY, 0600));
  int served = 0;
  char byte;
  while (::read(3, &byte, 1) == 1) {
    if (byte != '\n') continue;
    if (crashes) std::abort();
    const std::string reply = R"({"widgets":[{"kind":")" + std::to_string(::getpid()) + "-" +
                              std::to_string(++served) +
                              R"(","displayName":"","description":"","families":["systemSmall"],)"
                              R"("contentMarginsDisabled":false}]})"
                              "\n";
    if (::write(3, reply.data(), reply.size()) != ssize_t(reply.size())) return 1;
  }
  return 0;
}
