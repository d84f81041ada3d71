#include "controllers/TroverController.h"

#include "controllers/private/ControllerBasics.h"
#include "controllers/private/ManagementDevice.h"
#include "controllers/private/processor/Smif.h"
#include "vm/lhw/PciSummary.h"

using namespace vex;

VEX_PERSISTENT_CONTROLLER(TroverController)
VEX_FORWARD_TO_BYTE_FORMS(TroverController)

TroverController::TroverController() = default;

TroverController::TroverController(XmlObject& description) : m_wiring(readBusWiring(description, kNoMethod))
{
    GetIOBaseAddress();
}

TroverController::~TroverController() = default;

void TroverController::ReadAndWrite(ptstream& stream, direction dir, unsigned int)
{
    FieldStream fields(stream, dir);
    fields.move(m_reserved0);
    fields.moveCounted(m_sendBuffer, m_replyBuffer, m_reservedArea0);
    fields.move(m_reserved1, m_wiring.pciId, m_reservedText, m_ioBase, m_wiring.selectRegister, m_wiring.busNumber,
                m_wiring.busSelect, m_wiring.noSlave, m_wiring.noIsolate, m_wiring.method, m_wiring.keepMask);
    fields.moveCounted(m_transmitArea, m_receiveArea, m_reservedArea1);
}

unsigned short TroverController::GetIOBase()
{
    return m_ioBase;
}

void TroverController::SetI2CBus(unsigned char bus)
{
    if (m_wiring.method != kScanChainMethod)
        return;
    if (!isUsableIoBase(m_ioBase))
        smif::fail(kNoManagementDevice);
    selectBus(m_wiring, m_ioBase, bus);
}

void TroverController::GetIOBaseAddress()
{
    m_ioBase = findIoBase(XmlObject(hwxGetPCISummary()), {kRmx2Device, kRmx3Device}).value_or(m_ioBase);
}
