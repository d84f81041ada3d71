#include "controllers/ICHController.h"

#include "controllers/private/ControllerBasics.h"
#include "controllers/private/ManagementDevice.h"
#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "platform/Clock.h"
#include "platform/PciAccess.h"
#include "platform/PortIo.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <algorithm>

using namespace vex;

namespace {

constexpr PciId kHub{0x8086, 0x24D0};
constexpr unsigned kUsualHubDevice = 31;
constexpr unsigned char kSmbusFunction = 3;

// Configuration space
constexpr unsigned char kBaseAddressWord = 0x20 / 2;
constexpr unsigned char kHostConfig = 0x40;
constexpr unsigned char kI2cMode = 0x04;
constexpr unsigned char kFunctionDisable = 0xF2;
constexpr unsigned char kSmbusDisabled = 0x09;

// Host status. Writing a bit clears it.
constexpr unsigned char kBusy = 0x01;
constexpr unsigned char kFinished = 0x02;
constexpr unsigned char kDeviceOrBusError = 0x0C;
constexpr unsigned char kAllOutcomes = 0x1E;
constexpr unsigned char kInUse = 0x40;

// Host control
constexpr unsigned char kStartByte = 0x44;
constexpr unsigned char kStartByteData = 0x48;

constexpr unsigned kDelayPort = 0x84;
constexpr int kPolls = 2303;

unsigned char pollStatus(unsigned long statusPort)
{
    hwxIoportinb(kDelayPort);
    return hwxIoportinb(statusPort);
}

bool claim(unsigned long statusPort)
{
    hwxIoportoutb(statusPort, kInUse);
    for (int poll = 0; poll < kPolls; ++poll) {
        if (!(pollStatus(statusPort) & kInUse))
            return true;
    }
    return false;
}

} // namespace

VEX_PERSISTENT_CONTROLLER(ICHController)
VEX_FORWARD_TO_BYTE_FORMS(ICHController)

ICHController::ICHController() = default;

ICHController::ICHController(XmlObject&) {}

ICHController::~ICHController() = default;

void ICHController::ReadAndWrite(ptstream& stream, direction dir, unsigned int)
{
    FieldStream(stream, dir)
        .move(m_initialized, m_pciDevice, m_pciBus, m_pciFunction, m_smbusBase, m_statusPort, m_controlPort,
              m_commandPort, m_addressPort, m_data0Port, m_data1Port, m_ioBase);
}

unsigned short ICHController::GetIOBase()
{
    return m_ioBase;
}

void ICHController::Initialize()
{
    if (m_initialized)
        return;

    const XmlObject summary(hwxGetPCISummary());
    const auto hub = std::ranges::find(summary.GetObjects(), kHub, pciIdOf);
    const bool found = hub != summary.EndObjects();
    m_pciBus = found ? decimalProperty(*hub, smbdef::bus) : 0;
    m_pciDevice = found ? decimalProperty(*hub, "device") : kUsualHubDevice;
    m_pciFunction = found ? decimalProperty(*hub, smbdef::function) : kSmbusFunction;

    EnableFunction3();
    m_smbusBase = hwxGetPciConfigWORD(m_pciBus, m_pciDevice, kSmbusFunction, kBaseAddressWord) & ~1UL;
    DisableFunction3();
    if (found) {
        dbgprintf("bus: %d, device: %d, function: %d\n", m_pciBus, m_pciDevice, m_pciFunction);
        dbgprintf("Found ICH5 3 Base address = %lx\n", m_smbusBase);
    } else {
        dbgprintf("Default ICH5\n");
    }

    m_statusPort = m_smbusBase;
    m_controlPort = m_smbusBase + 2;
    m_commandPort = m_smbusBase + 3;
    m_addressPort = m_smbusBase + 4;
    m_data0Port = m_smbusBase + 5;
    m_data1Port = m_smbusBase + 6;
    m_ioBase = findIoBase(summary, {kRmx2Device}).value_or(m_ioBase);
    m_initialized = true;
}

unsigned char ICHController::ReadByte(unsigned char, unsigned char address, unsigned char reg)
{
    const auto runPhase = [&](unsigned char protocol, unsigned char addressByte) {
        hwxIoportoutb(m_statusPort, kAllOutcomes);
        SleepMS(1);
        return RunPhase(protocol, addressByte, reg, 0);
    };

    TakeHost();
    const char* failure = runPhase(kStartByte, address);
    if (!failure)
        failure = runPhase(kStartByteData, addressForReading(address));
    const unsigned char value = failure ? 0 : hwxIoportinb(m_data0Port);
    ReleaseHost();

    if (failure)
        throw VexError(failure, "", "");
    return value;
}

void ICHController::WriteByte(unsigned char, unsigned char address, unsigned char reg, unsigned char value)
{
    TakeHost();
    hwxIoportoutb(m_statusPort, kAllOutcomes);
    const char* failure = RunPhase(kStartByteData, addressForWriting(address), reg, value);
    ReleaseHost();
    SleepMS(20);

    if (failure)
        throw VexError(failure, "", "");
}

bool ICHController::isEepromInstall(unsigned char, unsigned char)
{
    return true;
}

void ICHController::EnableFunction3()
{
    const unsigned char disabled = hwxGetPciConfigBYTE(m_pciBus, m_pciDevice, m_pciFunction, kFunctionDisable);
    hwxSetPciConfigBYTE(m_pciBus, m_pciDevice, m_pciFunction, kFunctionDisable, disabled & ~kSmbusDisabled);
    SleepMS(1);
}

void ICHController::DisableFunction3()
{
    SleepMS(1);
    const unsigned char disabled = hwxGetPciConfigBYTE(m_pciBus, m_pciDevice, m_pciFunction, kFunctionDisable);
    hwxSetPciConfigBYTE(m_pciBus, m_pciDevice, m_pciFunction, kFunctionDisable, disabled | kSmbusDisabled);
}

void ICHController::smb2iic_mode()
{
    m_savedHostConfig = hwxGetPciConfigBYTE(m_pciBus, m_pciDevice, kSmbusFunction, kHostConfig);
    hwxSetPciConfigBYTE(m_pciBus, m_pciDevice, kSmbusFunction, kHostConfig, m_savedHostConfig | kI2cMode);
    SleepMS(1);
}

void ICHController::iic2smb_mode()
{
    hwxSetPciConfigBYTE(m_pciBus, m_pciDevice, kSmbusFunction, kHostConfig, m_savedHostConfig);
}

void ICHController::TakeHost()
{
    Initialize();
    // An unreadable function gives the base 0, and one that stayed hidden all ones, from which the ports wrap round.
    // Either way they would be the DMA controller's.
    if (m_smbusBase == 0 || m_data1Port > UINT16_MAX)
        throw VexError("SMBus controller not found", "", "");
    if (!claim(m_statusPort))
        throw VexError(kBusStuck, "", "");
    EnableFunction3();
    smb2iic_mode();
}

void ICHController::ReleaseHost()
{
    iic2smb_mode();
    hwxIoportoutb(m_statusPort, kAllOutcomes | kInUse);
    DisableFunction3();
}

// Answers the error message, or null.
const char* ICHController::RunPhase(unsigned char protocol, unsigned char address, unsigned char reg,
                                    unsigned char data)
{
    hwxIoportoutb(m_addressPort, address);
    hwxIoportoutb(m_data0Port, data);
    hwxIoportoutb(m_commandPort, reg);
    hwxIoportoutb(m_controlPort, protocol);

    unsigned char status = 0;
    bool finished = false;
    for (int poll = 0; poll < kPolls && !finished; ++poll) {
        status = pollStatus(m_statusPort);
        finished = (status & (kBusy | kFinished)) == kFinished;
    }
    if (finished)
        hwxIoportoutb(m_statusPort, kFinished);

    if (status & kDeviceOrBusError)
        return kNoAcknowledge;
    return finished ? nullptr : kSlowResponse;
}
