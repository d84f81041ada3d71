#include "ipmi/private/sensors/SensorElements.h"

#include "core/internal/Report.h"
#include "ipmi/SensorVocabulary.h"
#include "ipmi/private/sensors/SdrWalk.h"

#include <cstddef>

namespace vex::ipmi {
namespace {

constexpr std::size_t kFullNameOffset = 43;
constexpr std::size_t kCompactNameOffset = 27;
constexpr std::size_t kMaxNameLength = 19;

static_assert(offsetof(IPMI_FULL_SENSOR_RECORD, idString) == kFullNameOffset);
static_assert(kFullNameOffset + kMaxNameLength <= kMinBodySize);

} // namespace

XmlObject makeSummaryRoot()
{
    XmlObject root = makeElement(xmldef::structure);
    root.SetAttribute(xmldef::name, sensorxml::ipmiSensorSummary);
    return root;
}

XmlObject makeSensorElement(const IPMI_GET_SDR_RESP& header, std::size_t number)
{
    XmlObject sensor = makeElement(xmldef::property);
    sensor.SetAttribute(xmldef::name, "IpmiSensor" + std::to_string(number));
    sensor.SetAttribute(sensorxml::ipmiAnalogSensor, header.recordType == kFullSensorRecord ? "yes" : "no");
    sensor.AddAttribute(sensorxml::ipmiRecordId, header.recordId);
    return sensor;
}

// The length byte before the name is not heeded: clients look sensors up by the names that this gives.
std::string sensorNameIn(const unsigned char* body, bool fullRecord)
{
    const std::size_t offset = fullRecord ? kFullNameOffset : kCompactNameOffset;
    return std::string(ByteView(body, kMinBodySize).text(offset, kMaxNameLength));
}

} // namespace vex::ipmi
