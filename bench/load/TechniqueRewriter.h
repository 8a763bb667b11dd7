#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tovel::load {

// A process of its own that stands for the main app: it rewrites the stored techniques, one
// list after another, as fast as the suite lets it, until it is stopped.
class TechniqueRewriter {
 public:
  TechniqueRewriter(const std::filesystem::path& groupsDirectory,
                    const std::vector<std::string>& lists);
  ~TechniqueRewriter();
  TechniqueRewriter(const TechniqueRewriter&) = delete;
  TechniqueRewriter& operator=(const TechniqueRewriter&) = delete;

  struct Tally {
    long writes = 0;
    long failures = 0;
  };
  // Stops the process and gives what it did.
  Tally stop();

 private:
  pid_t pid_ = -1;
  int stopWriting_ = -1;  // closed to stop it
  int tally_ = -1;        // where it reports
};

}  // namespace tovel::load
