// Stored summaries and translation catalogs match on these names and captions, also where two rows share one.
#include "vm/lhw/private/pci/HeaderDecoders.h"

#include "base/Bytes.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <span>

namespace vex {
namespace {

// Some bits of the register at a byte offset. No field crosses a double word.
struct Field {
    unsigned offset;
    unsigned firstBit = 0;
    unsigned width = 8;
};

// The bit number may go beyond 7 and then reaches into the following bytes: bit 8 of the command
// register at 0x04 is the lowest bit of byte 0x05.
constexpr Field flag(unsigned offset, unsigned number)
{
    return {offset, number, 1};
}

// How a raw field value becomes text. DevselTiming picks a word from kDevselTimings, and
// DwordsAsBytes multiplies by four and adds the unit.
enum class Format { Hex, Decimal, YesNo, DevselTiming, DwordsAsBytes };
using enum Format;

// One property of the summary: where its value is, how it is written, and the name and caption it
// gets. The order of rows in a table is the order of the properties in the element.
struct Row {
    Field field;
    Format format;
    const char* name;
    const char* caption;
};

constexpr unsigned kCommand = 0x04;
constexpr unsigned kStatus = 0x06;
constexpr unsigned kBist = 0x0F;
constexpr unsigned kBridgeControl = 0x3E;
// The top bit of this byte marks a device with several functions and is left out, so that a bridge
// reading 0x81 still compares equal to 1.
constexpr Field kHeaderType = {0x0E, 0, 7};

constexpr Row kClassRows[] = {
    {{0x0B}, Hex, "classCode", "Class Code"},
    {{0x0A}, Hex, "subClassCode", "Sub-Class Code"},
    {{0x09}, Hex, "progInterface", "Programming Interface Byte"},
    {{0x08}, Hex, "revisionID", "Revision ID"},
};

// These offsets have this meaning only in a bridge's header. In an ordinary header, bytes 0x18 to
// 0x1B hold a base address register, so IsPCIBridge must be asked before this table is used.
constexpr Row kBridgeRows[] = {
    {{0x1B}, Hex, "latencyTimer2", "Secondary Latency Timer"},
    {{0x18}, Hex, "primaryBusNum", "Primary Bus Number"},
    {{0x19}, Hex, "secondBusNum", "Secondary Bus Number"},
    {{0x1A}, Hex, "subordBusNum", "Subordinate Bus Number"},
    {{0x1E, 0, 16}, Hex, "secondStatus", "Secondary Status"},
    {flag(kBridgeControl, 0), YesNo, "perrResponse", "Parity Error Response"},
    {flag(kBridgeControl, 1), YesNo, "serrEnable", "PCI Signal Error (SERR#) Enable"},
    {flag(kBridgeControl, 2), YesNo, "isaEnable", "ISA Enable"},
    {flag(kBridgeControl, 3), YesNo, "vgaEnable", "VGA Enable"},
    {flag(kBridgeControl, 5), Decimal, "masterAbort", "Master Abort Mode"},
    {flag(kBridgeControl, 6), YesNo, "secondBusReset", "Secondary Bus Reset"},
    {flag(kBridgeControl, 7), YesNo, "fastB2BEnable", "Fast Back-to-Back Enable"},
    {flag(kBridgeControl, 8), Decimal, "primaryDCT", "Primary Discard Timeout"},
    {flag(kBridgeControl, 9), Decimal, "secondDCT", "Secondary Discard Timeout"},
    {flag(kBridgeControl, 10), Decimal, "dcTimerStatus", "Discard Timer Status"},
    {flag(kBridgeControl, 11), Decimal, "dcTimerSERR", "Discard PCI Signal Error (SERR#) Enable"},
};

constexpr Row kCommandRows[] = {
    {flag(kCommand, 0), YesNo, "iospace", "I/O Space Enable"},
    {flag(kCommand, 1), YesNo, "memspace", "Memory Space Enable"},
    {flag(kCommand, 2), YesNo, "busMaster", "Bus Master Enable"},
    {flag(kCommand, 3), YesNo, "specialCycle", "Special Cycle Monitoring Enable"},
    {flag(kCommand, 4), YesNo, "memWrtInv", "Memory Write and Invalidate Enable"},
    {flag(kCommand, 5), YesNo, "vgaSnoop", "VGA Palette Snoop Enable"},
    {flag(kCommand, 6), YesNo, "perrResponse", "Parity Error Response Enable"},
    {flag(kCommand, 7), YesNo, "stepCtrl", "Stepping Control Enable"},
    {flag(kCommand, 8), YesNo, "serrNum", "PCI Signal Error (SERR#) Enabled"},
    {flag(kCommand, 9), YesNo, "fastB2B", "Fast Back-to-Back Capable"},
};

constexpr Row kStatusRows[] = {
    {flag(kStatus, 4), YesNo, "capslist", "Capabilities List"},
    {flag(kStatus, 5), YesNo, "cap66MHZ", "66MHz-Capable"},
    {flag(kStatus, 7), YesNo, "capfastB2B", "Fast Back-to-Back Capable"},
    {flag(kStatus, 8), YesNo, "dataParity", "Master Data Parity Error"},
    {{kStatus, 9, 2}, DevselTiming, "devselTiming", "Device Select (DEVSEL#) Timing"},
    {flag(kStatus, 11), YesNo, "sigTargetAbort", "Signaled Target Abort"},
    {flag(kStatus, 12), YesNo, "recTargetAbort", "Received Target Abort"},
    {flag(kStatus, 13), YesNo, "recMasterAbort", "Received Master Abort"},
    {flag(kStatus, 14), YesNo, "sigSERR", "Signaled System Error (SERR#)"},
    {flag(kStatus, 15), YesNo, "detectPERR", "Detected Parity Error"},
};

// The self-test byte is read whole here, so that any set bit gives "Yes".
constexpr Row kMiscRows[] = {
    {{0x0C}, DwordsAsBytes, "cacheLine", "Cache Line Size"},
    {{0x0D}, Hex, "latencyTimer", "Latency Timer"},
    {{kBist}, YesNo, "bist", "Built-In Self Test"},
};

// Kept apart from the rows above because AddHeaderMiscInfo adds it only under a condition.
constexpr Row kSelfTestRows[] = {
    {{kBist, 0, 4}, Decimal, "bistCode", "BIST Completion Code"},
};

constexpr Row kInterruptRows[] = {
    {{0x3D}, Hex, "interruptPin", "Interrupt Pin"},
    {{0x3C}, Hex, "interruptLine", "Interrupt Line"},
};

// Indexed directly by a two-bit field, so it needs exactly four entries, in the order of the
// values 0 to 3.
constexpr const char* kDevselTimings[] = {"Fast", "Medium", "Slow", "Unknown"};

unsigned valueOf(Field field, const PCI_DeviceAccessor& function)
{
    // The index counts in units of the requested type, here double words, hence the division by
    // four.
    const unsigned dword = function.getConfigHeaderValue<unsigned int>(field.offset / 4);
    // The bit position is that of the byte within its double word plus that of the field within
    // the byte. For the DEVSEL timing, offset 0x06 and bit 9 give double word 1 and 2 * 8 + 9 =
    // 25, so bits 26 to 25 are taken.
    const unsigned low = field.offset % 4 * 8 + field.firstBit;
    return bits(dword, low + field.width - 1, low);
}

std::string textOf(Format format, unsigned value)
{
    switch (format) {
    case Hex:
        // Two digits are a minimum, not a limit: 5 gives "05h", while a 16-bit status of 0x2A0
        // gives "2A0h".
        return strprintf("%02Xh", value);
    case YesNo:
        return Translate(value != 0 ? "Yes" : "No");
    case DevselTiming:
        // The value stays below four because the only row with this format is two bits wide. A
        // wider field would read past the array.
        return Translate(kDevselTimings[value]);
    case DwordsAsBytes:
        // The register counts double words, so 16 is shown as 64 bytes.
        return std::to_string(4 * value) + ' ' + Translate("Bytes");
    case Decimal:
        break;
    }
    return std::to_string(value);
}

void addRows(XmlObject& element, const PCI_DeviceAccessor& function, std::span<const Row> rows)
{
    for (const Row& row : rows) {
        const std::string text = textOf(row.format, valueOf(row.field, function));
        element.AddProperty(row.name, Translate(row.caption), text, xafTechnical);
    }
}

XmlObject makeDumpRow(const PCI_DeviceAccessor& function, unsigned row)
{
    constexpr unsigned kBytesPerRow = 16;
    std::string bytes;
    for (unsigned column = 0; column < kBytesPerRow; ++column) {
        // Read byte by byte, so the dump shows the header in address order. Row 2, for example,
        // covers bytes 0x20 to 0x2F.
        const unsigned char byte = function.getConfigHeaderValue<unsigned char>(row * kBytesPerRow + column);
        bytes += strprintf("%s%02X", column == 0 ? "" : "  ", byte);
    }

    XmlObject property = makeElement(xmldef::property);
    property.SetAttribute(xmldef::name, smbdef::configSpace + std::to_string(row));
    property.SetAttribute(xmldef::caption, strprintf("%02Xh:", row));
    property.AddFlagAttrs(xafHexData);
    property.SetAttribute(xmldef::value, bytes);
    return property;
}

} // namespace

bool IsPCIBridge(const PCI_DeviceAccessor& function)
{
    return valueOf(kHeaderType, function) == 1;
}

void AddClassCodeInfo(XmlObject& element, const PCI_DeviceAccessor& function)
{
    addRows(element, function, kClassRows);
}

void AddBridgeHeaderInfo(XmlObject& element, const PCI_DeviceAccessor& function)
{
    if (IsPCIBridge(function))
        addRows(element, function, kBridgeRows);
}

void AddBaseAddressRegisters(XmlObject& element, const PCI_DeviceAccessor& function)
{
    // The registers start at byte 0x10, which is double word 4.
    constexpr int kFirstDword = 4;
    // A bridge has only two of them: its next double word, at 0x18, already holds the bus numbers
    // that kBridgeRows decodes.
    const int count = IsPCIBridge(function) ? 2 : 6;
    for (int index = 0; index < count; ++index) {
        const std::string number = std::to_string(index);
        // The raw register is shown, including the low bits that tell the kind of address space.
        element.AddPropFmt("BAR" + number, Translate("Base Address Register") + ' ' + number, "%08X",
                           function.getConfigHeaderValue<unsigned int>(kFirstDword + index), xafTechnical);
    }
}

void AddCommandRegisterInfo(XmlObject& element, const PCI_DeviceAccessor& function)
{
    addRows(element, function, kCommandRows);
}

void AddStatusRegisterInfo(XmlObject& element, const PCI_DeviceAccessor& function)
{
    addRows(element, function, kStatusRows);
}

void AddHeaderMiscInfo(XmlObject& element, const PCI_DeviceAccessor& function)
{
    addRows(element, function, kMiscRows);
    // A zero byte means that the function offers no self test, and a completion code of 0 would
    // then look like a passed one.
    if (valueOf({kBist}, function) != 0)
        addRows(element, function, kSelfTestRows);
    addRows(element, function, kInterruptRows);
}

void AddConfigSpace(XmlObject& element, const PCI_DeviceAccessor& function)
{
    XmlObject dump = makeElement(xmldef::structure);
    dump.AddFlagAttrs(xafTechnical);
    dump.SetAttribute(xmldef::name, smbdef::configSpace);
    dump.SetAttribute(xmldef::caption, Translate("Configuration Space"));
    // Four rows of 16 bytes make up the 64-byte header.
    for (unsigned row = 0; row < 4; ++row)
        dump.AddObject(makeDumpRow(function, row));
    element.AddObject(std::move(dump));
}

} // namespace vex
