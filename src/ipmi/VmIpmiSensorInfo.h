#pragma once

#include "ipmi/IpmiSensorInfo.h"

/// Lists the sensors of the repository without reading them. It writes no file and throws nothing. An object is used
/// by one thread at a time.
class VEX_EXPORT VmIpmiSensorInfo {
public:
    VmIpmiSensorInfo();
    virtual ~VmIpmiSensorInfo();

    /// A sensor summary with only the attributes name, analogsensor, recordId and value, or an empty element when the
    /// controller is out of reach.
    XmlObject GetSensorInfo();

    /// Sets the attribute `value` to the sensor's name. The body is one from GetSDRRecord.
    void GetSensorDetails(XmlObject& sensor, unsigned char* body, bool fullRecord);

    // All below is as in IpmiSensorInfo, except that a repository which reports no records is walked all the same.

    void GetInitialSDR();
    unsigned short GetSdrReservationID();
    IPMI_GET_SDR_RESP* GetNextSdrHeader();
    bool GetSDRHeader(IPMI_GET_SDR_RESP* out);
    unsigned char* GetSDRRecord(IPMI_GET_SDR_RESP* header);
    bool SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response);

    unsigned char useRepository = 1;
    std::unique_ptr<SdrWalkState> walkState;
    std::unique_ptr<IpmiController> controller;

private:
    friend class vex::ipmi::SdrWalk;

    std::unordered_set<std::uint16_t> m_visitedIds;
};
