// From the bytes of one structure to its decoder.
#include "vm/lhw/private/smbios/Dispatch.h"

#include "base/ByteView.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/SmbiosDecoders.h"
#include "vm/lhw/private/smbios/StructureWriter.h"

#include <algorithm>
#include <vector>

using namespace vex;
using namespace vex::smbios;

namespace {

struct DecoderRow {
    std::uint8_t type;
    SmbiosTypeDecoder* decode;
};

constexpr DecoderRow SmbiosDecoderTable[] = {
    {0, PrintBiosInfo},
    {1, PrintSysInfo},
    {2, PrintBaseBoardInfo},
    {3, PrintChassisInfo},
    {4, PrintProcessorInfo},
    {5, PrintMemoryControllerInfo},
    {6, PrintMemoryModuleInfo},
    {7, PrintCache7Info},
    {8, PrintPortConnectorInfo},
    {9, PrintSystemSlotInfo},
    {10, PrintOnBoardDevicesInfo},
    {11, PrintType11VantorProductID},
    {12, PrintSystemConfigOptions},
    {13, PrintBIOSLanguageInfo},
    {14, PrintGroupAssociations},
    {15, PrintSystemEventLog},
    {16, PrintMemArrayInfo},
    {17, PrintMemInfo},
    {18, PrintMemErrInfo},
    {19, Print19MemoryArrayMappedAddress},
    {20, Print20MemoryDeviceMappedAddress},
    {21, PrintBuiltInPointingDevice},
    {22, PrintPortableBattery},
    {23, PrintSystemReset},
    {24, PrintHardwareSecurity},
    {25, PrintSystemPowerControls},
    {26, PrintVoltageProbe},
    {27, PrintCoolingDevice},
    {28, PrintTemperatureProbe},
    {29, PrintCurrentProbe},
    {30, PrintOOBRemoteAccess},
    {31, PrintBootIntegrityServices},
    {32, Print32SystemBootInformation},
    {33, PrintMemErrInfo},
    {34, PrintManagementDevice},
    {35, PrintMgmtDeviceComponent},
    {38, PrintIPMIDeviceInfo},
    {193, PrintType193OtherRomInfo},
    {194, PrintType194SuperIOEnableDisable},
    {195, PrintType195ServerSystemID},
    {196, PrintType196VantorSystemInformation},
    {197, PrintType197VantorProcessorInformation},
    {198, PrintType198VantorManagementAgentInformation},
    {199, PrintType199CPUMicrocodePatchSupport},
    {200, PrintType200ServiceRequiredDimmSpdInformation},
    {201, PrintType201VantorSalAccessTable},
    {202, PrintType202VantorMemoryLocation},
    {203, PrintType203VantorUpgradeMigrationPathRomInfo},
    {204, PrintType204SystemRackLocator},
    {205, PrintType205VantorEmbeddedROMvirtualDiskTable},
    {206, PrintType206VantorMemoryHotplugExtensions},
    {207, PrintType207HoodSensorExtensions},
    {208, PrintType208ddrDualChannelMemoryInformation},
    {209, PrintType209ZQXMacAddressInfo},
    {210, PrintType210ZQXPowerConsumption},
    {211, PrintType211ProcessorTControlInformation},
    {212, PrintType212ZQX64bitServiceInfo},
    {213, PrintType213SBIOSEnvironmentSupport},
    {214, PrintType214ZQXKELSupportInfo},
    {215, PrintType215ZQXShaftReplacementInfo},
    {216, PrintType216ZQXReserved},
    {217, PrintType217ZQXPreocessorDiodeOffset},
    {218, PrintType218SMBIOSRecordInvalidation},
    {219, PrintType219RampartROMFeatureSupport},
    {220, PrintType220SMBIOSLogicalProcessorMapping},
    {221, PrintType221ZQXiSCSIMacAddressInfo},
    {222, PrintType222ZQXIntersetingDataFactoryInfo},
    {224, PrintType224ZQXTpmInfo},
    {228, PrintType228I2CInfo},
};

constexpr std::string_view kClosingZeros("\0\0", 2);

SmbiosTypeDecoder* decoderOf(std::uint8_t type)
{
    const auto* row = std::ranges::find(SmbiosDecoderTable, type, &DecoderRow::type);
    return row == std::end(SmbiosDecoderTable) ? GetUnrecognizedSmbTable : row->decode;
}

} // namespace

// The area is given without its closing zeros.
void Dispatcher::takeStrings(std::string_view area)
{
    while (m_nextNumber > 1)
        m_strings[--m_nextNumber].clear();
    for (std::size_t start = 0; start < area.size() && m_nextNumber < m_strings.size(); ++m_nextNumber) {
        const std::string_view text = ByteView(area).text(start);
        m_strings[m_nextNumber] = text.substr(0, text.find_last_not_of(' ') + 1);
        start += text.size() + 1;
    }
}

void Dispatcher::decode(unsigned char* structure, std::string_view stringArea, XmlObject& report)
{
    takeStrings(stringArea);
    decoderOf(structure[0])(structure, m_strings.data(), static_cast<int>(m_nextNumber), report);
}

unsigned char* Dispatcher::decodeNext(unsigned char* structure, unsigned char* end, XmlObject& report)
{
    const ByteView rest(structure, structure < end ? end - structure : 0);
    const std::size_t length = rest.byte(1);
    if (length < kHeaderSize || length > rest.size())
        return end;

    const std::string_view tail = rest.slice(length).characters();
    const std::size_t areaSize = tail.find(kClosingZeros);
    if (areaSize != std::string_view::npos) {
        decode(structure, tail.substr(0, areaSize), report);
        return structure + length + areaSize + kClosingZeros.size();
    }

    // The table ends too early, and the dump relies on the closing zeros to stop it.
    std::vector<unsigned char> closed(rest.size() + kClosingZeros.size());
    std::ranges::copy(rest, closed.begin());
    decode(closed.data(), tail, report);
    return end;
}

unsigned char* PrintSmbiosStruct(unsigned char* structure, unsigned char* end, XmlObject& report)
{
    return Dispatcher().decodeNext(structure, end, report);
}
