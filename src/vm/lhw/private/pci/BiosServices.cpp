// The functions of the PCI BIOS module that go through the gate.
#include "vm/lhw/PciBios.h"

#include "base/Bytes.h"
#include "machine/Hardware.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>

using namespace vex;

namespace {

constexpr std::uint32_t kPciServiceId = 0x49435024; // "$PCI"
constexpr std::uint32_t kPciSignature = 0x20494350; // "PCI "

enum BiosFunction : std::uint16_t {
    BiosPresent = 0xB101,
    ReadConfigByte = 0xB108,
    ReadConfigWord = 0xB109,
    ReadConfigDword = 0xB10A,
    GetIrqRoutingOptions = 0xB10E,
};

constexpr std::uint8_t kBufferTooSmall = 0x89;
constexpr std::uint8_t kHeaderTypeOffset = 0x0E;
constexpr std::uint8_t kMultiFunctionBit = 0x80;
constexpr std::size_t kRoutingSizeOffset = 6;
constexpr std::size_t kRoutingHeaderSize = 32;

struct [[gnu::packed]] RouteBuffer {
    std::uint16_t size;
    void* data;
    std::uint16_t extra;
};
static_assert(sizeof(RouteBuffer) == 12);

struct ListDeleter {
    void operator()(PciBiosDevice* list) const { CleanUpPCIData(list); }
};
using DeviceList = std::unique_ptr<PciBiosDevice, ListDeleter>;

// Null when there is no memory: the firmware names the sizes, and nothing here may throw.
std::unique_ptr<std::uint8_t[], decltype(&std::free)> allocate(std::size_t size)
{
    return {static_cast<std::uint8_t*>(std::calloc(size, 1)), &std::free};
}

// Answers the status in AH.
std::uint8_t callBios(BiosFunction function, PciBiosRegisters& registers, void* entry)
{
    registers.eax = function;
    pci_bios_call_survey(&registers, entry);
    return highByte(registers.eax);
}

// Stores as much of ECX as the function reads.
int PciBiosReadConfig(BiosFunction function, const PciBiosDevice& at, std::uint8_t offset, void* entry,
                      std::uint32_t& value)
{
    PciBiosRegisters registers{};
    registers.ebx = at.bus << 8 | at.device << 3 | at.function;
    registers.edi = offset;
    const int status = callBios(function, registers, entry);
    value = registers.ecx & (function == ReadConfigByte ? 0xFF : function == ReadConfigWord ? 0xFFFF : 0xFFFFFFFF);
    return status;
}

bool responds(const PciBiosDevice& function, void* entry)
{
    std::uint32_t vendorId = 0;
    PciBiosReadConfig(ReadConfigWord, function, 0, entry, vendorId);
    return vendorId != 0xFFFF;
}

bool readHeader(PciBiosDevice& function, void* entry)
{
    std::uint32_t value = 0;
    if (PciBiosReadConfig(ReadConfigByte, function, kHeaderTypeOffset, entry, value) != 0)
        return false;
    function.headerType = value & ~kMultiFunctionBit;
    function.multiFunction = value & kMultiFunctionBit;

    for (unsigned index = 0; index < std::extent_v<decltype(function.configHeader)>; ++index) {
        if (PciBiosReadConfig(ReadConfigDword, function, 4 * index, entry, value) != 0)
            return false;
        function.configHeader[index] = value;
    }
    return true;
}

// Null after a failure, and when no device responds.
DeviceList EnumeratePciBiosDevices(void* entry)
{
    DeviceList list;
    PciBiosDevice* last = nullptr;
    for (PciBiosDevice at{}; at.bus < 255; ++at.bus) {
        for (at.device = 0; at.device < 32; ++at.device) {
            for (at.function = 0; at.function < 8 && responds(at, entry); ++at.function) {
                auto* node = static_cast<PciBiosDevice*>(std::malloc(sizeof at));
                if (!node)
                    return nullptr;
                *node = at;
                if (last)
                    last->next = node;
                else
                    list.reset(node);
                last = node;

                if (!readHeader(*node, entry))
                    return nullptr;
                if (!node->multiFunction)
                    break;
            }
        }
    }
    return list;
}

std::uint8_t askForRoutes(RouteBuffer& routes, void* entry)
{
    PciBiosRegisters registers{};
    registers.edi = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&routes));
    return callBios(GetIrqRoutingOptions, registers, entry);
}

bool PciBiosGetIrqRoutingTable(void* entry, PciBiosInfo info, void* routingTable, std::size_t capacity)
{
    // Asked with no room at all, the BIOS tells how much it needs.
    RouteBuffer routes{};
    if (const std::uint8_t status = askForRoutes(routes, entry); status != kBufferTooSmall)
        return status == 0;

    const std::size_t size = routes.size;
    const auto data = allocate(size);
    routes.data = data.get();
    routes.extra = info.extra;
    if (!data || kRoutingHeaderSize + size > capacity || askForRoutes(routes, entry) != 0)
        return false;

    auto* table = static_cast<std::uint8_t*>(routingTable);
    const auto tableSize = static_cast<std::uint16_t>(kRoutingHeaderSize + size);
    std::memcpy(table + kRoutingSizeOffset, &tableSize, sizeof tableSize);
    std::memcpy(table + kRoutingHeaderSize, data.get(), size);
    return true;
}

bool findPciService(int memory, Bios32ServiceInfo& service)
{
    Bios32Header header{};
    std::uint8_t directory[kBios32AreaSize];
    return SeekAndRead32BitBIOS(&header, memory) == 0 && CopyBIOSAreaToMem(memory, header.entryPoint, directory) == 0 &&
           PCIBiosServiceMap(directory, &service, kPciServiceId) == 0 && service.entryOffset < service.length;
}

// Null after any failure.
DeviceList surveyBios(void* routingTable, std::size_t capacity)
{
    const FileDescriptor memory = machine::openDevice("/dev/mem", O_RDONLY);
    Bios32ServiceInfo service{};
    if (!memory || !findPciService(memory.get(), service))
        return nullptr;

    const auto code = allocate(service.length);
    if (!code || SeekAndReadBIOS(code.get(), memory.get(), service.length, service.base) != 0)
        return nullptr;
    void* entry = code.get() + service.entryOffset;

    PciBiosInfo info{};
    DeviceList list = IsPCIBIOSPresent(entry, &info) == 0 ? EnumeratePciBiosDevices(entry) : nullptr;
    if (list && !PciBiosGetIrqRoutingTable(entry, info, routingTable, capacity))
        list.reset();
    return list;
}

} // namespace

int PCIBiosServiceMap(void* area, Bios32ServiceInfo* service, unsigned int serviceId)
{
    if (!area || !service)
        return kPciBiosBadArgument;
    PciBiosRegisters registers{};
    registers.eax = serviceId;
    pci_bios_call_survey(&registers, area);

    const std::uint8_t status = lowByte(registers.eax);
    if (status == 0)
        *service = {.base = registers.ebx, .entryOffset = registers.edx, .length = registers.ecx};
    return status;
}

int IsPCIBIOSPresent(void* entry, PciBiosInfo* info)
{
    if (!entry || !info)
        return kPciBiosBadArgument;
    PciBiosRegisters registers{};
    if (const std::uint8_t status = callBios(BiosPresent, registers, entry); status != 0)
        return status;
    if (registers.edx != kPciSignature)
        return -1;

    *info = {
        .hardwareMechanism = lowByte(registers.eax),
        .majorVersion = highByte(registers.ebx),
        .minorVersion = lowByte(registers.ebx),
        .lastBus = lowByte(registers.ecx),
        .extra = registers.extra,
    };
    return 0;
}

PciBiosDevice* GetPCIData(int* status, void* routingTable)
{
    DeviceList list = surveyBios(routingTable, routingTable ? SIZE_MAX : 0);
    if (status)
        *status = list ? 0 : kPciBiosFailed;
    return list.release();
}

void CleanUpPCIData(PciBiosDevice* list)
{
    while (list) {
        PciBiosDevice* next = list->next;
        std::free(list);
        list = next;
    }
}

int GetIrqRouting(void* routingTable, int length)
{
    if (!machine::isRoot()) {
        std::fputs("ERROR: (PCI) Sorry this program can only be run by root.\n", stderr);
        return kPciBiosFailed;
    }
    if (!machine::raiseIoPrivilege()) {
        std::fprintf(stderr, "ERROR: (PCI) Can not set I/O Permission Level, error: %d\n", errno);
        return kPciBiosFailed;
    }

    const std::size_t capacity = routingTable ? std::max(length, 0) : 0;
    std::fill_n(static_cast<std::uint8_t*>(routingTable), capacity, 0);
    return surveyBios(routingTable, capacity) ? 0 : kPciBiosFailed;
}
