// Handing the resources of the kernel's tables to devices, and merging the devices that turn out to be one.
#include "vm/osi/HardwareResourceViewer.h"

#include "vm/osi/private/hwresio/DeviceLists.h"
#include "vm/osi/private/hwresio/KernelTables.h"
#include "vm/osi/private/text/Text.h"

using namespace vex::osi;

namespace {

void addNumberedResources(LinuxHardwareResourceViewer& viewer, HwResCode type, std::vector<Ownership> ownerships)
{
    for (auto& [number, owner] : ownerships) {
        TTypeList<HrvResource*>& resources = viewer.GetDevicePtr(owner.data())->resources;
        if (!viewer.IsDuplicateResource(resources, type, number))
            appendItem(resources, numberedResource(type, number));
    }
}

// Current kernels write "Reserved", which stored reports have always shown as an ordinary device.
bool namesSystemDevice(std::string_view name)
{
    return contains(name, "PCI Bus") || contains(name, "System") || contains(name, "Kernel") || name == "reserved";
}

/// Follows the lines of one table of nested ranges.
class RangeWalk {
public:
    RangeWalk(LinuxHardwareResourceViewer& viewer, HwResCode type) : m_viewer(viewer), m_type(type) {}

    void run(std::span<const RangeLine> lines)
    {
        for (const RangeLine& line : lines)
            pass(line);
        closeOutermost();
    }

private:
    void pass(const RangeLine& line)
    {
        const HrvDevice* const previous = std::exchange(m_previousDevice, nullptr);
        const bool movedRight = line.colonColumn > std::exchange(m_previousColonColumn, line.colonColumn);
        const bool phantom = movedRight && previous && !m_previousWasOutermost && !previous->systemDevice;
        if (!line.range)
            return;

        m_previousWasOutermost = line.range->depth == 0;
        if (m_previousWasOutermost) {
            closeOutermost();
            m_outermost = &*line.range;
        }
        // What lies inside a known device's range is that device's business.
        if (!m_found || line.range->depth <= m_foundDepth)
            lookUp(*line.range, phantom);
    }

    /// Makes a device of the outermost range, unless a known device has answered for it. It is never a
    /// phantom, for those follow a line that found a device.
    void closeOutermost()
    {
        if (m_outermost && !m_found)
            add(*m_outermost, false, appendDevice(m_viewer.devices, m_outermost->owner));
    }

    void lookUp(const Range& range, bool phantom)
    {
        m_previousDevice = m_viewer.IsDevicePresent(std::string(range.owner).data());
        m_found = m_previousDevice != nullptr;
        if (m_found) {
            add(range, phantom, *m_previousDevice);
            m_foundDepth = range.depth;
        }
    }

    void add(const Range& range, bool phantom, HrvDevice& device)
    {
        m_viewer.AddResourceToDevice(m_type, range.start, range.end, phantom, &device);
    }

    LinuxHardwareResourceViewer& m_viewer;
    HwResCode m_type;
    const Range* m_outermost = nullptr;

    /// Whether the last look-up found a device, and how deep the last that did was.
    bool m_found = false;
    std::size_t m_foundDepth = 0;

    std::size_t m_previousColonColumn = 0;
    bool m_previousWasOutermost = true;
    HrvDevice* m_previousDevice = nullptr;
};

} // namespace

void LinuxHardwareResourceViewer::GetInterrupts()
{
    addNumberedResources(*this, HwResIrq, parseInterrupts(systemText("/proc/interrupts")));
}

void LinuxHardwareResourceViewer::GetDMA()
{
    addNumberedResources(*this, HwResDma, parseDmaChannels(systemText("/proc/dma")));
}

void LinuxHardwareResourceViewer::GetIORange(int type)
{
    const auto code = static_cast<HwResCode>(type);
    if (!isRange(code))
        return;

    const std::string text = systemText(code == HwResIo ? "/proc/ioports" : "/proc/iomem");
    RangeWalk(*this, code).run(parseRanges(text));
}

void LinuxHardwareResourceViewer::GetPCIDeviceResources()
{
    for (const ListedFunction& function : parsePciList(systemText("/proc/pci"))) {
        HrvDevice& device = appendDevice(devices, function.name);
        ConvertDoubleQuotes(device.name);
        for (const HrvResource& resource : function.resources)
            appendItem(device.resources, resource);
    }
}

void LinuxHardwareResourceViewer::AddResourceToDevice(HwResCode type, std::uint64_t start, std::uint64_t end,
                                                      bool phantom, HrvDevice* device)
{
    if (IsDuplicateResource(device->resources, type, start, end))
        return;
    device->phantomDevice = phantom;
    device->systemDevice = device->systemDevice || namesSystemDevice(textOf(device->name));
    appendItem(device->resources, rangeResource(type, start, end));
}

bool LinuxHardwareResourceViewer::IsDuplicateResource(TTypeList<HrvResource*>& list, HwResCode type,
                                                      std::uint64_t start, std::uint64_t end)
{
    return findItem(list, [&](const HrvResource& held) {
        return held.type == type && startOf(held) == start && endOf(held) == end;
    });
}

bool LinuxHardwareResourceViewer::IsDuplicateResource(TTypeList<HrvResource*>& list, HwResCode type, unsigned number)
{
    return findItem(list, [&](const HrvResource& held) { return held.type == type && numberOf(held) == number; });
}

void LinuxHardwareResourceViewer::MergeByResourceUsage()
{
    for (unsigned earlier = 0; earlier < devices.Count(); ++earlier) {
        for (unsigned later = earlier + 1; later < devices.Count();) {
            if (DuplicateResourceScan(*devices[earlier], *devices[later])) {
                MergeDevices(*devices[earlier], *devices[later]);
                deleteItem(devices, later);
            } else {
                ++later;
            }
        }
    }
}

void LinuxHardwareResourceViewer::MergeDevices(HrvDevice& into, HrvDevice& from)
{
    into.systemDevice = into.systemDevice || from.systemDevice;
    into.phantomDevice = into.phantomDevice || from.phantomDevice;

    std::vector<HrvResource> missing;
    for (unsigned i = 0; i < from.resources.Count(); ++i) {
        const HrvResource& resource = *from.resources[i];
        const bool held = isRange(resource.type)
                              ? IsDuplicateResource(into.resources, resource.type, startOf(resource), endOf(resource))
                              : IsDuplicateResource(into.resources, resource.type, numberOf(resource));
        if (!held)
            missing.push_back(resource);
    }
    for (const HrvResource& resource : missing)
        appendItem(into.resources, resource);
}

bool LinuxHardwareResourceViewer::DuplicateResourceScan(HrvDevice& a, HrvDevice& b)
{
    // A range that ends at 0 is one whose addresses the kernel hides, and proves nothing.
    return findItem(a.resources, [&](const HrvResource& resource) {
        return resource.type == HwResIo && endOf(resource) != 0 &&
               IsDuplicateResource(b.resources, HwResIo, startOf(resource), endOf(resource));
    });
}
