#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

struct VendorPair {
    std::uint16_t id;
    std::string name;
};

/// The vendors in the text of a vendor file, in its order.
std::vector<VendorPair> parseVendorList(std::string_view text);

} // namespace vex
