#pragma once

#include "core/Persistent.h"
#include "ipmi/IpmiTransport.h"
#include "platform/Controller.h"
#include "support/Export.h"

class XmlObject;

/// The IPMI driver as a device controller. It has no state, so any thread may use it, and it streams no fields.
class VEX_EXPORT IpmiController : public Controller, public Persistent {
public:
    IpmiController();
    /// For the controller registry. Nothing in the description matters.
    explicit IpmiController(XmlObject& description);
    IpmiController(const IpmiController& other);
    ~IpmiController() override;

    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;
    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

    /// As hwxSendRequestIpmi: the completion code is for the caller to judge.
    virtual bool SendRequestIpmiController(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response);
};
