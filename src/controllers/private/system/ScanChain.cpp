#include "controllers/ScanChain.h"

#include "base/Bytes.h"
#include "base/FileDescriptor.h"
#include "controllers/private/ManagementDevice.h"
#include "controllers/private/processor/BriefInterface.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "platform/Clock.h"
#include "platform/PciAccess.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/SmbiosVocabulary.h"

using namespace vex;

namespace {

constexpr unsigned char kChainRegister = 0xB8;
constexpr unsigned char kChainWord = kChainRegister / 2;
constexpr unsigned kChainBytes = 8;

constexpr const char* kDeviceIds[] = {"5A01", "5A02", "5A03"};

constexpr char kReportName[] = "scanChain";
constexpr char kByteCaption[] = "Scan Chain Byte";

XmlObject beginReport()
{
    XmlObject report = makeStructure(kReportName, Translate(kByteCaption));
    report.AddFlagAttrs(xafTechnical);
    return report;
}

void addByte(XmlObject& report, unsigned index, unsigned char value)
{
    const std::string number = std::to_string(index);
    XmlObject byte = makeStructure(kReportName + number, Translate(kByteCaption) + ' ' + number);
    for (int i = 0; i < 8; ++i)
        byte.AddProperty(strprintf("bit%d", i), strprintf("Bit %d", i), bit(value, i) ? "1" : "0");
    report.AddObject(std::move(byte));
}

unsigned short readWord(ScanChainData& chain, unsigned index)
{
    const auto count = lowByte(index + 1);
    unsigned short word = chain.parseScanChainDeviceXml(count);
    for (const bool isRetry : {false, true}) {
        const unsigned returned = highByte(word);
        if (returned == index)
            break;
        const std::string line =
            strprintf("scanchain: %sindex returned (%x) not equal to index requested (%x) value = %x\n",
                      isRetry ? "retry " : "", returned, index, word);
        dbgprintf("%s", line.c_str());
        if (!isRetry)
            SleepMS(1);
        appendToFile("scanchaindebug.txt", line);
        word = chain.parseScanChainDeviceXml(count);
    }
    return word;
}

} // namespace

ScanChainData::ScanChainData()
{
    if (GetSCPCIDeviceXml())
        m_register = kChainRegister;
}

bool ScanChainData::GetSCPCIDeviceXml()
{
    const XmlObject summary(hwxGetPCISummary());
    for (const char* id : kDeviceIds) {
        const std::string path = strprintf("structure[$vendorID='1D6E' $deviceID='%s']", id);
        if (const XmlObject* asic = summary.FindFirstMatch(path)) {
            m_bus = lowByte(decimalProperty(*asic, smbdef::bus));
            m_device = lowByte(decimalProperty(*asic, "device"));
            m_function = lowByte(decimalProperty(*asic, smbdef::function));
            return true;
        }
    }
    return false;
}

unsigned char ScanChainData::returnReg() const
{
    return m_register;
}

void ScanChainData::initScanChainOut()
{
    if (m_register == kChainRegister)
        hwxSetPciConfigWORD(m_bus, m_device, m_function, kChainWord, 0);
}

unsigned short ScanChainData::parseScanChainDeviceXml(unsigned char count)
{
    if (m_register != kChainRegister)
        return 0;
    initScanChainOut();
    unsigned short word = 0;
    for (; count > 0; --count)
        word = hwxGetPciConfigWORD(m_bus, m_device, m_function, kChainWord);
    return word;
}

std::string hwxGetScanChain()
{
    if (isRmxDriverLoaded() && BriefInterface().GetlhwAccess())
        return hwxGetScanChainViaRmx();
    dbgprintf("The management processor cannot tell the scan chain; reading configuration space\n");
    return hwxGetScanChainViaPciConfig();
}

std::string hwxGetScanChainViaRmx()
{
    XmlObject report = beginReport();
    BriefInterface processor;
    for (unsigned index = 0; index < kChainBytes; ++index)
        addByte(report, index, processor.ReadMEMIDByteAt(index));
    return report.GetXmlString();
}

std::string hwxGetScanChainViaPciConfig()
{
    ScanChainData chain;
    if (chain.returnReg() != kChainRegister)
        return makeStructure(kReportName, Translate("Scan Chain DNE")).GetXmlString();

    XmlObject report = beginReport();
    for (unsigned index = 0; index < kChainBytes; ++index) {
        const unsigned short word = readWord(chain, index);
        addByte(report, highByte(word), lowByte(word));
    }
    return report.GetXmlString();
}
