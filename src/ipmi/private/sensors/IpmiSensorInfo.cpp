// The sensor summary and its cache.
#include "ipmi/IpmiSensorInfo.h"

#include "core/DebugOutput.h"
#include "core/internal/SummaryCache.h"
#include "ipmi/SensorVocabulary.h"
#include "ipmi/private/sensors/SdrWalk.h"
#include "ipmi/private/sensors/SensorElements.h"
#include "support/Files.h"

using namespace vex;
using namespace vex::ipmi;

namespace {

constexpr char kCacheFile[] = "ipmisensors.xml";
constexpr char kDumpFile[] = "ipmisensordump.xml";
constexpr char kSingleSensorFile[] = "test1.xml";

} // namespace

std::string hwxGetIPMISummary()
{
    const SummaryCache cache(kCacheFile);

    XmlObject summary;
    if (FileExists(kCacheFile)) {
        summary.LoadFromFile(kCacheFile);
    } else {
        summary = IpmiSensorInfo().GetSensorInfo();
        // Whatever lies in the file is the answer for good, so an empty file must not stay, and the empty summary of a
        // caller who lacked the driver or the rights is not stored.
        if (!summary.IsEmpty())
            cache.store(summary, SummaryCache::AfterFailure::NoFile);
    }
    return summary.GetXmlString();
}

IpmiSensorInfo::IpmiSensorInfo() : controller(std::make_unique<IpmiController>()) {}

IpmiSensorInfo::~IpmiSensorInfo() = default;

XmlObject IpmiSensorInfo::GetSensorInfo()
{
    SetNumberOfSystemFanSensors(0);
    GetInitialSDR();

    XmlObject summary = walkState ? makeSummaryRoot() : XmlObject();
    while (const auto header = SdrWalk(*this).nextHeader()) {
        if (XmlObject sensor = ReadSensor(*header, summary.GetObjects().size() + 1); !sensor.IsEmpty())
            summary.AddObject(std::move(sensor));
    }
    walkState.reset();

    dbgprintf("Detected %d IPMI System Fan sensors \n", GetNumberOfSystemFanSensors());
    if (DebugOutputEnabled()) {
        dbgprintf("Creating IPMI sensors XML file: %s\n", kDumpFile);
        summary.SaveToFile(kDumpFile);
    }
    return summary;
}

std::string IpmiSensorInfo::GetSingleSensorInfo(int recordId)
{
    GetInitialSDR();

    XmlObject sensor;
    if (walkState) {
        walkState->nextRecordId = static_cast<std::uint16_t>(recordId);
        if (const auto header = SdrWalk(*this).nextHeader())
            sensor = ReadSensor(*header, 1);
        walkState.reset();
    }
    sensor.SaveToFile(kSingleSensorFile);
    return sensor.GetAttributeValue(sensorxml::ipmiSensorReading);
}

// An empty element for a record that is no sensor's, or that cannot be read.
XmlObject IpmiSensorInfo::ReadSensor(const IPMI_GET_SDR_RESP& header, std::size_t number)
{
    const auto body = describesSensor(header) ? SdrWalk(*this).readBody(header) : nullptr;
    if (!body)
        return {};

    XmlObject sensor = makeSensorElement(header, number);
    // Stored reports have this capital R beside the small one of recordId.
    sensor.AddAttribute("ReservationId", walkState->reservationId);
    GetSensorDetails(sensor, body.get(), header.recordType == kFullSensorRecord);
    return sensor;
}

void IpmiSensorInfo::GetInitialSDR()
{
    SdrWalk(*this).begin(SdrWalk::IfEmpty::Throw);
}

unsigned short IpmiSensorInfo::GetSdrReservationID()
{
    return SdrWalk(*this).reserve();
}

IPMI_GET_SDR_RESP* IpmiSensorInfo::GetNextSdrHeader()
{
    return SdrWalk(*this).nextHeader().release();
}

bool IpmiSensorInfo::GetSDRHeader(IPMI_GET_SDR_RESP* out)
{
    return SdrWalk(*this).readHeader(*out);
}

unsigned char* IpmiSensorInfo::GetSDRRecord(IPMI_GET_SDR_RESP* header)
{
    return SdrWalk(*this).readBody(*header).release();
}

bool IpmiSensorInfo::SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response)
{
    return controller->SendRequestIpmiController(request, response);
}
