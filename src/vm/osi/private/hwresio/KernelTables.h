// The texts of the kernel's resource tables. Lines of any other form are passed over. A string_view in a result is a
// part of the text.
#pragma once

#include "vm/osi/HardwareResources.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::osi {

/// An interrupt line or DMA channel, with one of its owners.
struct Ownership {
    unsigned number = 0;
    std::string owner;
};

std::vector<Ownership> parseInterrupts(std::string_view text);
std::vector<Ownership> parseDmaChannels(std::string_view text);

struct Range {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string_view owner;
    /// 0 for an outermost range.
    std::size_t depth = 0;
};

struct RangeLine {
    std::size_t colonColumn = 0;
    /// None when the line is malformed.
    std::optional<Range> range;
};

/// The lines of "/proc/ioports" or "/proc/iomem" that have a colon.
std::vector<RangeLine> parseRanges(std::string_view text);

struct ListedFunction {
    std::string name;
    std::vector<HrvResource> resources;
};

/// The functions of "/proc/pci".
std::vector<ListedFunction> parsePciList(std::string_view text);

} // namespace vex::osi
