#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/check/CheckMatrix.h"
#include "host/check/Coverage.h"
#include "host/check/Sighting.h"
#include "host/plan/PicturePlan.h"
#include "platform/foundation/Date.h"

namespace host::check {

// One check as its JSON report carries it: what was checked, with which seed and clock, which
// shard of it, and every sighting.
struct CheckReport {
  CheckMatrix matrix;
  std::optional<std::uint64_t> seed;
  std::optional<foundation::Date> now;
  PlanShard shard;
  std::vector<WidgetCoverage> coverage;
  std::size_t drawn = 0;
  std::size_t checked = 0;
  std::vector<Sighting> sightings;
};

// The shards of one check joined into the report of all of it, as one run would have given it.
// A HostError when they are not the shards of one check (another matrix, seed, clock or count),
// or one is missing or given twice.
CheckReport merged(const std::vector<CheckReport>& shards);

}  // namespace host::check
