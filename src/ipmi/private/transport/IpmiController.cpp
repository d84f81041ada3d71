#include "ipmi/IpmiController.h"

namespace {

const ClassRegistrar<IpmiController> IpmiControllerClassRegistrar;

} // namespace

IpmiController::IpmiController() = default;

IpmiController::IpmiController(XmlObject&) {}

IpmiController::IpmiController(const IpmiController&) = default;

IpmiController::~IpmiController() = default;

void IpmiController::ReadAndWrite(ptstream&, direction, unsigned int) {}

void IpmiController::CopyFromPointer(const Persistent*) {}

const char* IpmiController::GetRealClassName() const
{
    return "IpmiController";
}

Persistent* IpmiController::CreateCopy() const
{
    return new IpmiController(*this);
}

bool IpmiController::SendRequestIpmiController(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response)
{
    return hwxSendRequestIpmi(request, response);
}
