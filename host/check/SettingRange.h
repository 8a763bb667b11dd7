#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::check {

// How a finding's range reads on one axis of the matrix: "from accessibility2", "in de and ar",
// "accented, tint #FFFFFF", "on every device but 430x932". `axis` is the axis's name (a
// setting's JSON name, or homeScreen, entry, text); `checked` its values as the report writes
// them, in the matrix's order, and `held` those where the finding holds. Empty where it holds
// in every value checked.
std::string describeRange(std::string_view axis, const std::vector<std::string>& checked,
                          const std::vector<std::string>& held);

// The parts joined: "accented, tint #FFFFFF, from accessibility2, in de and ar"; "everywhere"
// when there are none.
std::string joinedRange(const std::vector<std::string>& parts);

}  // namespace host::check
