// The list of devices, and how it is gathered from the system's files. RegistryDevices.h is the simpler way to read it.
//
// Names are compared exactly. Nothing is locked: while an operation changes a viewer, no other thread may use it.
#pragma once

#include "support/Export.h"
#include "vm/osi/HardwareResources.h"

#include <cstdint>
#include <memory>

/// A list of devices, which it owns.
class VEX_EXPORT VHardwareResourceViewer {
public:
    VHardwareResourceViewer(const VHardwareResourceViewer&) = delete;
    VHardwareResourceViewer& operator=(const VHardwareResourceViewer&) = delete;
    virtual ~VHardwareResourceViewer();

    /// The first device of that name, or null.
    HrvDevice* IsDevicePresent(char* name);

    /// Whether some device of that name has the entry "class: NETWORK".
    bool IsNetworkDevicePtrPresent(char* name);

    /// The first device that has that name or claims it, or else a new one at the end of the list. A device claims the
    /// names that begin with the value of one of its entries "device" and "driver", so "eth1" claims "eth10" too.
    HrvDevice* GetDevicePtr(char* name);

    /// Replaces each double quote by the byte 0x94, in place, and answers `text`.
    char* ConvertDoubleQuotes(char* text);

    TTypeList<HrvDevice*> devices;

protected:
    VHardwareResourceViewer();
};

/// The devices of a Linux system. A file that cannot be read adds nothing, and neither does a malformed line.
class VEX_EXPORT LinuxHardwareResourceViewer : public VHardwareResourceViewer {
public:
    /// Reads the hardware configuration, the interrupts, the DMA channels, the I/O ranges and the memory ranges, and
    /// then merges. The kernel shows the addresses of ranges only to root: for anyone else each is 0-0, and no
    /// devices are merged.
    LinuxHardwareResourceViewer();

    /// Adds a device for each block of "/etc/sysconfig/hwconf" that has a description.
    void GetHWConf();
    /// Turns one such block into a device. It takes over the entries and leaves the block empty.
    void ProcessTempStringList(TTypeList<KeyNameString*>& block);

    /// Gives each line of "/proc/interrupts" to its owners.
    void GetInterrupts();
    /// Gives each channel of "/proc/dma" to its owner.
    void GetDMA();
    /// Reads "/proc/ioports" for HwResIo and "/proc/iomem" for HwResMemory. An outermost range gets a device of its
    /// own if need be; a nested one counts only when a device of its name is there already.
    void GetIORange(int type);
    /// Adds a device for each function in "/proc/pci", which only old kernels have. The constructor does not call it.
    void GetPCIDeviceResources();

    // These have nothing to do.
    void GetIOPorts();
    void GetMemMap();

    /// Folds each device that shares an I/O range with an earlier one into that one, and deletes it.
    void MergeByResourceUsage();
    /// Adds the flags and the resources of `from` to `into`, but not its drivers and entries.
    void MergeDevices(HrvDevice& into, HrvDevice& from);
    /// Whether the two have an I/O range in common, other than 0-0.
    bool DuplicateResourceScan(HrvDevice& a, HrvDevice& b);

    /// Unless the device has the range, adds it, sets the phantom flag as given and the system flag by the name.
    void AddResourceToDevice(HwResCode type, std::uint64_t start, std::uint64_t end, bool phantom, HrvDevice* device);
    bool IsDuplicateResource(TTypeList<HrvResource*>& list, HwResCode type, std::uint64_t start, std::uint64_t end);
    bool IsDuplicateResource(TTypeList<HrvResource*>& list, HwResCode type, unsigned number);
};

/// Builds and owns the viewer of this platform.
class VEX_EXPORT HardwareResourceViewAgent {
public:
    HardwareResourceViewAgent();
    ~HardwareResourceViewAgent();

    std::unique_ptr<LinuxHardwareResourceViewer> viewer;
};
