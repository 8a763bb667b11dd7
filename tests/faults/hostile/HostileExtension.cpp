// An extension that keeps the connection's rules but answers what its environment asks of it,
// as a hostile or broken bundle might:
//   HOSTILE_VIEW_FILE    every entry's view is this file's bytes (an archive, or anything)
//   HOSTILE_KIND         the widget's kind (else TovelWidgets)
//   HOSTILE_NAME         the widget's display name
//   HOSTILE_PRINT        printed on standard output before each answer
//   HOSTILE_ERROR_BYTES  this many bytes of lines on standard error before each answer
//   HOSTILE_CHILD_FILE   starts a child that sleeps for ever and writes its process id here
//   HOSTILE_SLEEP        this many seconds asleep before each answer
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kConnection = 3;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

bool readLine(std::string& line) {
  line.clear();
  char byte;
  while (::read(kConnection, &byte, 1) == 1) {
    if (byte == '\n') return true;
    line += byte;
  }
  return false;
}

void writeAll(int descriptor, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + at, bytes.size() - at);
    if (written <= 0) std::exit(4);
    at += std::size_t(written);
  }
}

void misbehave() {
  if (const long seconds = std::atol(environment("HOSTILE_SLEEP").c_str()); seconds > 0)
    ::sleep(unsigned(seconds));
  if (const std::string text = environment("HOSTILE_PRINT"); !text.empty())
    writeAll(STDOUT_FILENO, text + "\n");
  if (const long bytes = std::atol(environment("HOSTILE_ERROR_BYTES").c_str()); bytes > 0) {
    const std::string line(1023, 'e');
    for (long sent = 0; sent < bytes; sent += 1024) writeAll(STDERR_FILENO, line + "\n");
  }
}

void startChild() {
  const std::string file = environment("HOSTILE_CHILD_FILE");
  if (file.empty()) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(kConnection);
    for (;;) ::pause();
  }
  std::ofstream(file) << child << "\n";
}

std::string widgets() {
  const std::string kind = environment("HOSTILE_KIND");
  const std::string name = environment("HOSTILE_NAME");
  return R"({"widgets":[{"kind":)" + quoted(kind.empty() ? "TovelWidgets" : kind) +
         R"(,"displayName":)" + quoted(name.empty() ? "Hostile" : name) +
         R"(,"description":"d","families":["systemSmall","systemMedium"],)"
         R"("contentMarginsDisabled":false}]})";
}

std::string entries(const std::string& request) {
  std::ifstream file(environment("HOSTILE_VIEW_FILE"), std::ios::binary);
  const std::string view{std::istreambuf_iterator<char>(file), {}};
  const bool timeline = request.find(R"("request":"timeline")") != std::string::npos;
  return R"({"entries":[{"date":"2024-05-01T10:00:00.000Z","view":)" + quoted(view) +
         R"(}],"policy":)" + (timeline ? R"({"after":"2024-05-01T11:00:00.000Z"})" : "null") + "}";
}

}  // namespace

int main() {
  startChild();
  for (std::string request; readLine(request);) {
    misbehave();
    const bool list = request.find(R"("request":"widgets")") != std::string::npos;
    writeAll(kConnection, (list ? widgets() : entries(request)) + "\n");
  }
}
