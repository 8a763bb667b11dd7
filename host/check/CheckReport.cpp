/*
 * Joins the reports of a check's shards into one. merged first lets requireOneCheck refuse a set
 * that does not fit together, then takes the shared settings from the first report and adds up
 * what each shard drew and saw.
 */
#include "host/check/CheckReport.h"

#include <algorithm>

#include "host/support/HostError.h"

namespace host::check {
namespace {

// The index counts from 0 and is shown from 1: index 0 of 4 reads "1/4".
std::string shardName(const PlanShard& shard) {
  return std::to_string(shard.index + 1) + "/" + std::to_string(shard.count);
}

void requireOneCheck(const std::vector<CheckReport>& shards) {
  if (shards.empty()) throw HostError("no report to merge");
  const CheckReport& first = shards.front();
  std::vector<bool> seen(first.shard.count, false);
  for (const CheckReport& shard : shards) {
    if (shard.matrix != first.matrix || shard.seed != first.seed || shard.now != first.now ||
        shard.shard.count != first.shard.count)
      throw HostError("shard " + shardName(shard.shard) + " is of another check than shard " +
                      shardName(first.shard) +
                      " (its settings, texts, seed, clock or number of shards differ)");
    // The shard counts were compared just above, so `seen` has the size this shard expects; `at`
    // throws for an index beyond it.
    if (seen.at(shard.shard.index))
      throw HostError("shard " + shardName(shard.shard) + " is given twice");
    seen[shard.shard.index] = true;
  }
  for (std::size_t index = 0; index < seen.size(); ++index)
    if (!seen[index])
      throw HostError("shard " + shardName({index, first.shard.count}) + " is missing");
}

}  // namespace

CheckReport merged(const std::vector<CheckReport>& shards) {
  requireOneCheck(shards);
  CheckReport all = shards.front();
  all.shard = PlanShard{};
  // The loop below visits the first shard too, so its own numbers are cleared here; otherwise they
  // would count twice.
  all.coverage.clear();
  all.drawn = all.checked = 0;
  all.sightings.clear();
  for (const CheckReport& shard : shards) {
    for (const WidgetCoverage& coverage : shard.coverage)
      cover(all.coverage, coverage, all.matrix.texts);
    all.drawn += shard.drawn;
    all.checked += shard.checked;
    all.sightings.insert(all.sightings.end(), shard.sightings.begin(), shard.sightings.end());
  }
  return all;
}

}  // namespace host::check
