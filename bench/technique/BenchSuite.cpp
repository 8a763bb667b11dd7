/*
 * Gives a benchmark a defaults store of its own: the constructor makes a new directory, points
 * APP_GROUPS_DIR at it and writes a generated technique list and a zero counter there, and the
 * destructor deletes the directory with all it holds.
 */
#include "bench/technique/BenchSuite.h"

#include <stdlib.h>

#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"

namespace tovel::bench {

std::string techniqueList(int count) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    std::string id = std::to_string(i);
    json += (i ? "," : "");
    json += R"({"id":")" + id +
            R"(","text":"If I notice signs of anger, then I take a conscious, deep breath )" + id +
            R"(.","color":"#CDF1FF","url":"tovel-technique-widget://)" + id + R"("})";
  }
  return json + "]";
}

BenchSuite::BenchSuite(int count) {
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
  char pattern[] = "/tmp/technique-bench-XXXXXX";
  groups_ = mkdtemp(pattern);
  setenv("APP_GROUPS_DIR", groups_.c_str(), 1);
  auto suite = foundation::UserDefaults::open(AppGroupIdentifier, groups_);
  suite->setData(foundation::Data(techniqueList(count)), "TechniqueData");
  suite->setInteger(0, "TechniqueWidgetLastBackgroundIndex");
}

BenchSuite::~BenchSuite() {
  std::filesystem::remove_all(groups_);
}

std::filesystem::path BenchSuite::file() const {
  return groups_ / std::string(AppGroupIdentifier) / "defaults.sqlite3";
}

}  // namespace tovel::bench
