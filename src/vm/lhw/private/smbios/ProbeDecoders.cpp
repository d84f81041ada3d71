// Probes and cooling devices: types 26 to 29.
#include "vm/lhw/SmbiosDecoders.h"

#include "core/DebugOutput.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

using namespace vex::smbios;

namespace {

constexpr Text kLocations[] = {
    "",
    "Other",
    "Unknown",
    "Processor",
    "Disk",
    "Peripheral Bay",
    "System Management Module",
    "Motherboard",
    "Memory Module",
    "Processor Module",
    "Power Unit",
    "Add-in Card",
    // Only a temperature probe can be in these.
    "Front Panel Board",
    "Back Panel Board",
    "Power System Board",
    "Drive Back Plane",
};
constexpr std::size_t kCommonLocationCount = 12;

constexpr Text kStatuses[] = {"", "Other", "Unknown", "OK", "Non-critical", "Critical", "Non-recoverable"};

constexpr CodeText kCoolingTypes[] = {
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Fan"},
    {0x04, "Centrifugal Blower"},
    {0x05, "Chip Fan"},
    {0x06, "Cabinet Fan"},
    {0x07, "Power Supply Fan"},
    {0x08, "Heat Pipe"},
    {0x09, "Integrated Refrigeration"},
    {0x10, "Active Cooling"},
};

// The probes have one layout, and differ in what they measure.
struct ProbeKind {
    std::uint8_t type;
    const char* const& name;
    Text caption;
    Text maximum;
    Text minimum;
    Text resolution;
    Text tolerance;
    Text accuracy;
    Text nominal;
    bool hasAllLocations = false;
};

constexpr ProbeKind kVoltageProbe = {
    .type = 26,
    .name = smbdef::voltageProbe,
    .caption = "Voltage Probe",
    .maximum = "Maximum Level (millivolts)",
    .minimum = "Minimum Level (millivolts)",
    .resolution = "Resolution (tenths of millivolts)",
    .tolerance = "Tolerance (plus/minus millivolts)",
    .accuracy = "Accuracy (plus/minus 1/100th of a percent)",
    .nominal = "Nominal Value (millivolts)",
};
constexpr ProbeKind kTemperatureProbe = {
    .type = 28,
    .name = smbdef::temperatureProbe,
    .caption = "Temperature Probe",
    .maximum = "Maximum Temperature (1/10th degrees C)",
    .minimum = "Minimum Temperature (1/10th degrees C)",
    .resolution = "Resolution (1/1000th degrees C)",
    .tolerance = "Tolerance (plus/minus 1/10th degrees C)",
    .accuracy = "Accuracy (plus/minus 1/100th degrees C)",
    .nominal = "Nominal Value (1/10th degrees C)",
    .hasAllLocations = true,
};
constexpr ProbeKind kCurrentProbe = {
    .type = 29,
    .name = smbdef::currentProbe,
    .caption = "Electrical Current Probe",
    .maximum = "Maximum Level (milliamps)",
    .minimum = "Minimum Level (milliamps)",
    .resolution = "Resolution (tenths of milliamps)",
    .tolerance = "Tolerance (plus/minus milliamps)",
    .accuracy = "Accuracy (plus/minus 1/100th of a percent)",
    .nominal = "Nominal Value (milliamps)",
};

struct ProbeCaptionLists {
    std::vector<std::string> ProbeLocationCaptions;
    std::vector<std::string> ProbeStatusCaptions;
};

// Both lists keep the language in which the first of the four types was decoded.
const ProbeCaptionLists& InitProbeCaptionLists()
{
    static const ProbeCaptionLists lists = {translateAll(std::span(kLocations).first(kCommonLocationCount)),
                                            translateAll(kStatuses)};
    return lists;
}

std::optional<std::string> entryOf(std::span<const std::string> captions, unsigned code)
{
    return code < captions.size() ? std::optional(captions[code]) : std::nullopt;
}

std::string labelled(Text label, const std::optional<std::string>& text, unsigned code)
{
    return label.str() + (text ? *text : invalidCode(code));
}

std::string locationAndStatusText(const ProbeKind& kind, std::uint8_t field)
{
    const ProbeCaptionLists& lists = InitProbeCaptionLists();
    const unsigned locationCode = bits(field, 4, 0);
    const unsigned statusCode = bits(field, 7, 5);
    const auto location = kind.hasAllLocations ? CodeList(kLocations).find(locationCode)
                                               : entryOf(lists.ProbeLocationCaptions, locationCode);
    const auto status = entryOf(lists.ProbeStatusCaptions, statusCode);
    return labelled("Location: ", location, locationCode) + ", " + labelled("Status: ", status, statusCode);
}

std::string coolingTypeAndStatusText(std::uint8_t field, XmlObject& report)
{
    const unsigned typeCode = bits(field, 4, 0);
    dbgprintf("Cooling Device Type: %02x\n", typeCode);
    const auto type = CodeList(kCoolingTypes).find(typeCode);
    if (!type)
        reportInvalidRecord(report, vex::formatTranslated("record type: %d, device type: %02xh", 27, typeCode));

    const unsigned statusCode = bits(field, 7, 5);
    dbgprintf("Cooling Device Status: %02x\n", statusCode);
    const auto status = entryOf(InitProbeCaptionLists().ProbeStatusCaptions, statusCode);
    if (!status)
        reportInvalidRecord(report, vex::formatTranslated("record type: %d, status: %02xh", 27, statusCode));

    return labelled("Device Type: ", type, typeCode) + ", " + labelled("Status: ", status, statusCode);
}

// Neither scaled nor signed: the unit is in the caption, and minus 5 degrees read FFCEh.
void writeReading(StructureWriter& out, const char* name, Text caption, std::size_t offset)
{
    constexpr std::uint16_t kUnknown = 0x8000;

    const std::uint16_t reading = out.word(offset);
    out.text(name, caption, unknownIf(reading == kUnknown, formatHex16(reading)));
}

void printProbe(const ProbeKind& kind, unsigned char* structure, const std::string* strings, XmlObject& parent)
{
    StructureWriter out(structure, strings, kind.type, kind.name, kind.caption);
    out.string(smbdef::probeDescription, "Probe Description", 0x04);
    out.text(smbdef::probeLocationAndStatus, "Probe Location and Status", locationAndStatusText(kind, out.byte(0x05)),
             out.byte(0x05));
    writeReading(out, smbdef::probeMaximumValue, kind.maximum, 0x06);
    writeReading(out, smbdef::probeMinimumValue, kind.minimum, 0x08);
    writeReading(out, smbdef::probeResolution, kind.resolution, 0x0A);
    writeReading(out, smbdef::probeTolerance, kind.tolerance, 0x0C);
    writeReading(out, smbdef::probeAccuracy, kind.accuracy, 0x0E);
    out.hex32(smbdef::oemSpecific, "OEM Specific Information", out.dword(0x10));
    if (out.size() > 0x14)
        writeReading(out, smbdef::probeNominalValue, kind.nominal, 0x14);
    out.appendTo(parent);
}

} // namespace

void PrintVoltageProbe(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    printProbe(kVoltageProbe, structure, strings, parent);
}

void PrintTemperatureProbe(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    printProbe(kTemperatureProbe, structure, strings, parent);
}

void PrintCurrentProbe(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    printProbe(kCurrentProbe, structure, strings, parent);
}

void PrintCoolingDevice(unsigned char* structure, std::string* strings, int, XmlObject& parent)
{
    StructureWriter out(structure, strings, 27, smbdef::coolingDevice, "Cooling Device");
    out.hex16(smbdef::tempProbeHandle, "Temperature Probe Handle", out.word(0x04));
    out.text(smbdef::devTypeAndStatus, "Cooling Device Type and Status",
             coolingTypeAndStatusText(out.byte(0x06), parent), out.byte(0x06));
    out.hex16(smbdef::coolingUnitGroup, "Cooling Unit Group", out.byte(0x07));
    out.hex32(smbdef::oemSpecific, "OEM Specific Information", out.dword(0x08));
    if (out.size() > 0x0C)
        writeReading(out, smbdef::coolingNominalSpeed, "Cooling Device Nominal Speed (RPM)", 0x0C);
    out.appendTo(parent);
}
