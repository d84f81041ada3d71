// The input is the text of every file of the system at once. Each reader passes over the lines of the others.
#include "tests/fuzz/Fuzzing.h"
#include "vm/osi/HardwareResourceViewer.h"
#include "vm/osi/OsInfo.h"
#include "vm/osi/Usb.h"
#include "vm/osi/private/reports/ProcessorList.h"
#include "vm/osi/private/reports/ReleaseFiles.h"

#include <cstring>

using namespace vex::osi;
using namespace vex::test;

namespace {

// The links all lead to this one file, so rewriting it changes what is read at seven paths.
constexpr char kText[] = "text";

void linkSystemFiles()
{
    for (const char* path : {"/etc/sysconfig/hwconf", "/proc/interrupts", "/proc/dma", "/proc/ioports", "/proc/iomem",
                             "/proc/pci", "/proc/bus/usb/devices"}) {
        const std::filesystem::path link = fuzzMachine().pathOf(path);
        std::filesystem::create_directories(link.parent_path());
        // A relative target would be looked up from the directory of the link, not from the
        // working directory, so the path is made absolute.
        std::filesystem::create_symlink(std::filesystem::absolute(kText), link);
    }
}

// An overrun from one field into the next is invisible to the sanitizer.
template <std::size_t Size>
void requireTerminated(const char (&field)[Size])
{
    // The search covers the bytes of this array alone, so a zero byte in the next field does not
    // hide a missing one here.
    require(std::memchr(field, '\0', Size), "a text ends inside its field");
}

// Has the viewer read the linked files, then checks the fixed-size texts of the devices it found,
// with those of their drivers and strings.
void readDevices()
{
    LinuxHardwareResourceViewer viewer;
    viewer.GetPCIDeviceResources();
    for (unsigned i = 0; i < viewer.devices.Count(); ++i) {
        const HrvDevice& device = *viewer.devices[i];
        requireTerminated(device.name);
        for (unsigned k = 0; k < device.drivers.Count(); ++k)
            requireTerminated(device.drivers[k]->name);
        for (unsigned k = 0; k < device.strings.Count(); ++k)
            requireTerminated(device.strings[k]->key);
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The links are made once for the process, by the first input. A second attempt would throw,
    // as create_symlink() does not replace a link that exists.
    [[maybe_unused]] static const bool linked = (linkSystemFiles(), true);
    const std::string text(data, data + size);
    fuzzMachine().writeFile(kText, text);

    readDevices();
    hwxGetUSBResourceInfo();
    require(countPackages(text) >= 0, "a count is not negative");
    // The three parsers take the text directly. An empty version passes too, since nothing in it
    // can differ from a digit or a dot.
    for (const auto parse : {parseReleaseLine, parseNameAndVersionLines, parseBanner})
        require(parse(text).version.find_first_not_of("0123456789.") == std::string::npos, "a version is a number");

    XmlObject table;
    // The size of the input picks the options, so they need no bytes of their own. The cast comes
    // before the subtraction, or 0 - 1 would wrap around; the first option runs from -1 to 2. A
    // size of 13 gives 0, 4, 1 and 8.
    addMultiLineTable(table, text, static_cast<int>(size % 4) - 1, size & 4, size % 3, size & 8);
    return 0;
}
