#pragma once

#include <string_view>

namespace vex::osi {

/// The number of processor packages in the text of "/proc/cpuinfo".
int countPackages(std::string_view processorList);

} // namespace vex::osi
