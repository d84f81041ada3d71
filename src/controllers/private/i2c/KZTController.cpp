#include "controllers/KZTController.h"

#include "controllers/private/ControllerBasics.h"
#include "controllers/private/ManagementDevice.h"
#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "vm/lhw/PciSummary.h"

using namespace vex;

VEX_PERSISTENT_CONTROLLER(KZTController)
VEX_FORWARD_TO_BYTE_FORMS(KZTController)

KZTController::KZTController() = default;

KZTController::KZTController(XmlObject& description) : m_wiring(readBusWiring(description, kGpioMethod))
{
    GetIOBaseAddress();
    dbgprintf("IObase = %x\n", m_ioBase);
}

KZTController::~KZTController() = default;

void KZTController::ReadAndWrite(ptstream& stream, direction dir, unsigned int)
{
    FieldStream(stream, dir)
        .move(m_leadingTexts, m_wiring.pciId, m_trailingTexts, m_ioBase, m_spareByte, m_wiring.selectRegister,
              m_wiring.busNumber, m_wiring.busSelect, m_spareWord, m_wiring.noSlave, m_wiring.noIsolate,
              m_wiring.method, m_wiring.keepMask);
}

bool KZTController::isEepromInstall(unsigned char, unsigned char)
{
    return false;
}

void KZTController::SetI2CBus(unsigned char bus)
{
    if (!isUsableIoBase(m_ioBase))
        throw VexError(kNoManagementDevice, "", "");
    selectBus(m_wiring, m_ioBase, bus);
}

void KZTController::GetIOBaseAddress()
{
    m_ioBase = findIoBase(XmlObject(hwxGetPCISummary()), {kRmx2Device}).value_or(m_ioBase);
}
