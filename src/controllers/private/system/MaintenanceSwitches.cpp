// The bits of the scan chain under the names that the system configuration gives them.
#include "controllers/ScanChain.h"

#include "controllers/MachineIdentity.h"
#include "controllers/SystemConfiguration.h"
#include "controllers/private/system/ExceptionLog.h"
#include "controllers/private/system/Lookups.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/internal/Report.h"

using namespace vex;

namespace {

constexpr char kNumber[] = "number";

XmlObject describeByte(const std::string& name, const XmlObject& definition, const XmlObject& chainByte)
{
    XmlObject switches = makeStructure(name, definition.GetAttributeValue("Class"));
    std::string lastCaption;
    // Bits come in at the top, so the last eight stay.
    unsigned version = 0;
    int bitCount = 0;

    for (const XmlObject* bit : definition.FindObjects("Bit")) {
        const std::string bitName = "bit" + bit->GetAttributeValue(kNumber);
        const XmlObject* reading = findChild(chainByte, xmldef::property, xmldef::name, bitName);
        if (!reading) {
            dbgprintf("%s has no %s\n", name.c_str(), bitName.c_str());
            continue;
        }
        const bool set = reading->GetAttributeValue(xmldef::value) == "1";
        lastCaption = bit->GetAttributeValue("PropertyName");
        switches.AddProperty(bitName, lastCaption, set ? "OFF" : "ON");
        version = version >> 1 | (set ? 0x80 : 0);
        ++bitCount;
    }

    if (lastCaption.find("CPLD Version") != std::string::npos) {
        version >>= 8 - std::min(bitCount, 8);
        switches.AddProperty("version", "System CPLD Version", strprintf("0x%02X", version));
    }
    return switches;
}

void addSwitches(XmlObject& report, const XmlObject& system, const XmlObject& chain)
{
    for (const XmlObject* definition : system.FindMatchingObjects("ScanChain/Byte")) {
        // A path ignores letter case, but a definition spelt otherwise does not count.
        if (definition->GetTag() != "Byte")
            continue;
        const std::string name = "scanChain" + definition->GetAttributeValue(kNumber);
        const XmlObject* chainByte = findChild(chain, xmldef::structure, xmldef::name, name);
        if (!chainByte) {
            dbgprintf("The scan chain has no %s\n", name.c_str());
            return;
        }
        report.AddObject(describeByte(name, *definition, *chainByte));
    }
}

} // namespace

std::string hwxGetScanChainSwitchData()
{
    XmlObject report;
    try {
        const XmlObject chain(hwxGetScanChain());
        const unsigned short machineId = hwxGetMachineId();
        const XmlObject configuration = hwxGetSysConfXml();

        report = makeStructure("scanChainData", "Maintenance Switch Data");
        report.AddFlagAttrs(xafTechnical);
        if (const XmlObject* system = findSystem(configuration, machineId))
            addSwitches(report, *system, chain);
    } catch (...) {
        logCurrentException("Couldn't read the maintenance switches:");
    }
    return report.GetXmlString();
}
