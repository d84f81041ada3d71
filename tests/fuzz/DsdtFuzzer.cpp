// The input is a DSDT.
#include "tests/fuzz/Fuzzing.h"
#include "vm/lhw/private/pci/AmlReader.h"

#include <stdexcept>

using namespace vex;
using namespace vex::test;

namespace {

// Counts a device and, through the recursion, all devices nested below it.
std::size_t countOf(const std::vector<ADRList>& devices)
{
    std::size_t count = devices.size();
    for (const ADRList& device : devices)
        count += countOf(device.children);
    return count;
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        std::size_t devices = 0;
        for (const BBN& bus : parseDSDT(ByteView(data, size)))
            devices += countOf(bus.devices);
        // Allows at most one device for every two bytes of input. From 100 bytes, 51 devices would
        // mean that some bytes were used more than once.
        require(2 * devices <= size, "no device is read twice");
    } catch (const std::runtime_error& error) {
        require(std::string_view(error.what()).ends_with(" not resolved"), "only a computed number throws");
    }
    return 0;
}
