#include "controllers/MachineIdentity.h"

#include "base/Ascii.h"
#include "base/Bytes.h"
#include "controllers/TroverController.h"
#include "controllers/private/ManagementDevice.h"
#include "controllers/private/processor/BriefInterface.h"
#include "controllers/private/system/ExceptionLog.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/Smbios.h"
#include "vm/lhw/SmbiosVocabulary.h"
#include "vm/lhw/internal/AcpiSupport.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vex;

namespace {

constexpr char kBoardProduct[] = "structure[@#name='BOARDINFO']/property[@name='product']/@value";
constexpr char kServerSystemId[] = "structure[@type='195']/property[@name='ServerSystemID']/@value";
constexpr char kProductName[] = "structure[@#name='sysInfo']/property[@name='productName']/@value";

constexpr std::size_t kIdDigits = 4;

XmlObject readSmbios()
{
    return XmlObject(hwxGetSmbiosInfo());
}

// The report calls a blank value "Not available", whose last four letters would read as the machine id 0xAB.
std::string statedValue(const XmlObject& smbios, const char* path)
{
    std::string value = smbios.GetXpathValue(path);
    return value == Translate("Not available") ? "" : value;
}

unsigned short leadingHex(const std::string& text)
{
    const std::string_view trimmed = ascii::trim(text);
    if (trimmed.empty() || ascii::hexDigitValue(trimmed.front()) < 0)
        return 0;
    return static_cast<unsigned short>(std::min(std::strtoul(text.c_str(), nullptr, 16), 0xFFFFUL));
}

unsigned short machineIdOf(const XmlObject& smbios)
{
    if (const unsigned short id = leadingHex(statedValue(smbios, kBoardProduct)))
        return id;
    const std::string systemId = statedValue(smbios, kServerSystemId);
    if (systemId.empty())
        return 0;
    if (systemId.size() < kIdDigits)
        throw std::out_of_range("The server system id has fewer than four characters");
    return leadingHex(systemId.substr(systemId.size() - kIdDigits));
}

} // namespace

unsigned short hwxGetMachineId()
{
    return machineIdOf(readSmbios());
}

std::string hwxGetMachineOrProductId()
{
    std::optional<XmlObject> smbios;
    std::string identity;
    try {
        smbios = readSmbios();
        const unsigned short id = machineIdOf(*smbios);
        identity = strprintf("%X", id);
        if (id != 0)
            return identity;
    } catch (...) {
        logCurrentException("Couldn't get MachineId, trying ProductId...", ""); // This line has no line feed.
    }

    try {
        identity = smbios ? smbios->GetXpathValue(kProductName) : hwxGetProductName();
    } catch (const std::exception&) {
        logCurrentException("Couldn't get ProductId:");
    }
    return identity;
}

bool hwxIsRampart100SeriesServer()
{
    try {
        return hwxGetMachineId() == 0;
    } catch (...) {
        return true;
    }
}

std::string hwxGetProductName()
{
    return readSmbios().GetXpathValue(kProductName);
}

bool hwxIsACPISupported()
{
    return reportsAcpiSupport(readSmbios());
}

unsigned char hwxGetPhysicalPCISlotFromPCISummary(unsigned char bus, unsigned char device, unsigned char function)
{
    const XmlObject summary(hwxGetPCISummary());
    const XmlObject* found =
        summary.FindFirstMatch(strprintf("structure[$bus='%d' $device='%d' $function='%d']", bus, device, function));
    return found ? lowByte(decimalProperty(*found, smbdef::slotNumber)) : 0;
}

bool hwxGetTroverIoBaseAddress(unsigned short* ioBase)
{
    *ioBase = 0; // Also when the PCI summary throws.
    XmlObject noDescription;
    *ioBase = std::make_unique<TroverController>(noDescription)->GetIOBase();
    return *ioBase != 0;
}

unsigned int hwxTroverHWVersion()
{
    return static_cast<unsigned int>(BriefInterface().Get_HW_Version());
}

bool hwxIsTroverXLController()
{
    return BriefInterface().Get_HW_Version() > 1;
}

void hwxGetTroverFWRevision(unsigned int* majorVersion, unsigned int* minorVersion)
{
    const BriefInterface processor;
    *majorVersion = processor.Get_FW_Major();
    *minorVersion = processor.Get_FW_Minor();
}
