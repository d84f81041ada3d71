#include "ipmi/VmIpmiSensorInfo.h"

#include "ipmi/private/sensors/SdrWalk.h"
#include "ipmi/private/sensors/SensorElements.h"

using namespace vex::ipmi;

VmIpmiSensorInfo::VmIpmiSensorInfo() : controller(std::make_unique<IpmiController>()) {}

VmIpmiSensorInfo::~VmIpmiSensorInfo() = default;

XmlObject VmIpmiSensorInfo::GetSensorInfo()
{
    GetInitialSDR();

    XmlObject summary = walkState ? makeSummaryRoot() : XmlObject();
    SdrWalk walk(*this);
    while (const auto header = walk.nextHeader()) {
        const auto body = walk.readBody(*header);
        if (!body || !describesSensor(*header))
            continue;
        XmlObject sensor = makeSensorElement(*header, summary.GetObjects().size() + 1);
        GetSensorDetails(sensor, body.get(), header->recordType == kFullSensorRecord);
        summary.AddObject(std::move(sensor));
    }
    walkState.reset();
    return summary;
}

void VmIpmiSensorInfo::GetSensorDetails(XmlObject& sensor, unsigned char* body, bool fullRecord)
{
    sensor.SetAttribute(xmldef::value, sensorNameIn(body, fullRecord));
}

void VmIpmiSensorInfo::GetInitialSDR()
{
    SdrWalk(*this).begin(SdrWalk::IfEmpty::Walk);
}

unsigned short VmIpmiSensorInfo::GetSdrReservationID()
{
    return SdrWalk(*this).reserve();
}

IPMI_GET_SDR_RESP* VmIpmiSensorInfo::GetNextSdrHeader()
{
    return SdrWalk(*this).nextHeader().release();
}

bool VmIpmiSensorInfo::GetSDRHeader(IPMI_GET_SDR_RESP* out)
{
    return SdrWalk(*this).readHeader(*out);
}

unsigned char* VmIpmiSensorInfo::GetSDRRecord(IPMI_GET_SDR_RESP* header)
{
    return SdrWalk(*this).readBody(*header).release();
}

bool VmIpmiSensorInfo::SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response)
{
    return controller->SendRequestIpmiController(request, response);
}
