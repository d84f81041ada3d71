// What the summary says about one sensor: its reading and limits, and its record's codes in words.
#include "ipmi/IpmiSensorInfo.h"

#include "base/Bytes.h"
#include "core/DebugOutput.h"
#include "core/Strings.h"
#include "core/Translation.h"
#include "ipmi/SensorVocabulary.h"
#include "ipmi/private/CodeNames.h"
#include "ipmi/private/Commands.h"
#include "ipmi/private/sensors/SensorElements.h"

#include <optional>

using namespace vex;
using namespace vex::ipmi;

namespace {

// The reply to Get Sensor Reading
constexpr std::size_t kReadingOffset = 0;
constexpr std::size_t kFlagsOffset = 1;
constexpr std::size_t kStateOffset = 2;
constexpr std::uint8_t kReadingUnavailable = 0x20;

/// The reply to Get Sensor Thresholds begins with a mask of those that can be read. All six follow, in its order.
enum Threshold { kLowerCritical = 1, kUpperCritical = 4 };

constexpr std::uint8_t kRpmUnit = 18;

std::optional<std::uint8_t> thresholdIn(ByteView reply, Threshold threshold)
{
    const std::size_t offset = 1 + threshold;
    if (!(reply.byte(0) & (1 << threshold)) || !reply.covers(offset, 1))
        return std::nullopt;
    return reply.byte(offset);
}

std::string unknown()
{
    return Translate("Unknown");
}

// A code that has no name is not shown either.
void setCodeAndName(XmlObject& sensor, const char* codeAttribute, std::uint8_t code, const char* nameAttribute,
                    const char* name)
{
    sensor.SetAttribute(codeAttribute, name ? std::to_string(code) : unknown());
    sensor.SetAttribute(nameAttribute, name ? name : unknown());
}

void setAnalogValues(XmlObject& sensor, IpmiSensorInfo& reader, IPMI_FULL_SENSOR_RECORD& record,
                     std::optional<std::uint8_t> reading)
{
    const auto converted = [&](std::optional<std::uint8_t> raw) {
        return raw ? strprintf("%.2f", reader.GetConvertedSensorReading(&record, *raw)) : unknown();
    };
    IPMI_CMD_RESPONSE response{};
    const ByteView thresholds =
        reader.GetSensorThreshold(&response, record.sensorNumber) ? replyData(response) : ByteView();

    sensor.SetAttribute(sensorxml::ipmiSensorReading, converted(reading));
    sensor.SetAttribute(sensorxml::ipmiLowerLimit, converted(thresholdIn(thresholds, kLowerCritical)));
    sensor.SetAttribute(sensorxml::ipmiUpperLimit, converted(thresholdIn(thresholds, kUpperCritical)));
    setCodeAndName(sensor, sensorxml::ipmiBaseUnitCode, record.baseUnit, sensorxml::ipmiBaseUnit,
                   unitName(record.baseUnit));
    sensor.AddAttribute(sensorxml::ipmiUnitModifier, bits(record.units, 2, 1));
    sensor.AddAttribute(sensorxml::ipmiRateUnit, bits(record.units, 5, 3));
}

void setIdentity(XmlObject& sensor, const IPMI_FULL_SENSOR_RECORD& record)
{
    setCodeAndName(sensor, sensorxml::ipmiSensorTypeCode, record.sensorType, sensorxml::ipmiSensorType,
                   sensorTypeName(record.sensorType));
    sensor.AddAttribute(sensorxml::ipmiSensorLun, record.ownerLun & 0x03);
    sensor.AddAttribute(sensorxml::ipmiSensorOwnerID, record.ownerId);
    sensor.AddAttribute(sensorxml::ipmiSensorNumber, record.sensorNumber);
    sensor.AddAttribute(sensorxml::ipmiEntityInstance, record.entityInstance & 0x7F);
    sensor.AddAttribute(sensorxml::ipmiEntityID, record.entityId);
    const char* entity = entityName(record.entityId);
    sensor.SetAttribute(sensorxml::ipmiEntityIDname, entity ? entity : Translate("Unknown entity"));
}

void noteSystemFan(IpmiSensorInfo& reader, const std::string& name, double speed)
{
    dbgprintf("Adding %s to Composite System Fans Sensor\n", name.c_str());
    reader.SetSystemFanSensorReading(speed);
    dbgprintf("System Fan Speed is %.2f %s (%d) \n", speed, unitName(kRpmUnit), reader.GetNumberOfSystemFanSensors());
    reader.IncNumberOfSystemFanSensors();
}

} // namespace

void IpmiSensorInfo::GetSensorDetails(XmlObject& sensor, unsigned char* body, bool fullRecord)
{
    auto& record = *reinterpret_cast<IPMI_FULL_SENSOR_RECORD*>(body);
    const std::string name = sensorNameIn(body, fullRecord);
    dbgprintf("IPMI sensor: %s\n", name.c_str());

    std::optional<std::uint8_t> reading;
    if (unsigned char raw = 0; GetSensorReading(record.sensorNumber, &raw, fullRecord))
        reading = raw;

    sensor.SetAttribute(xmldef::value, name);
    if (fullRecord) {
        setAnalogValues(sensor, *this, record, reading);
        if (reading && record.baseUnit == kRpmUnit)
            noteSystemFan(*this, name, GetConvertedSensorReading(&record, *reading));
    } else {
        sensor.SetAttribute(sensorxml::ipmiSensorReading, reading ? std::to_string(*reading) : unknown());
    }
    setIdentity(sensor, record);
}

bool IpmiSensorInfo::GetSensorReading(unsigned char sensorNumber, unsigned char* raw, bool fullRecord)
{
    IPMI_CMD_REQUEST request = makeRequest(kGetSensorReading, {&sensorNumber, 1});
    IPMI_CMD_RESPONSE response{};
    if (!SendRequestIpmi(&request, &response))
        return false;

    const ByteView reply = replyData(response);
    const std::size_t offset = fullRecord ? kReadingOffset : kStateOffset;
    if (!reply.covers(offset, 1) || (reply.byte(kFlagsOffset) & kReadingUnavailable)) {
        dbgprintf("No sensor reading: completion code %02X, flags %02X\n", response.completionCode,
                  response.data[kFlagsOffset]);
        return false;
    }
    dbgprintf("Sensor reading: %02X %02X %02X %02X %02X\n", reply.byte(0), reply.byte(1), reply.byte(2), reply.byte(3),
              reply.byte(4));
    *raw = reply.byte(offset);
    return true;
}

bool IpmiSensorInfo::GetSensorThreshold(IPMI_CMD_RESPONSE* response, unsigned char sensorNumber)
{
    IPMI_CMD_REQUEST request = makeRequest(kGetSensorThresholds, {&sensorNumber, 1});
    return SendRequestIpmi(&request, response);
}

unsigned char IpmiSensorInfo::GetNumberOfSystemFanSensors()
{
    return systemFanCount;
}

void IpmiSensorInfo::SetNumberOfSystemFanSensors(unsigned char count)
{
    systemFanCount = count;
}

void IpmiSensorInfo::IncNumberOfSystemFanSensors()
{
    ++systemFanCount;
}

void IpmiSensorInfo::SetSystemFanSensorReading(double reading)
{
    if (systemFanCount < std::size(systemFanReadings))
        systemFanReadings[systemFanCount] = reading;
}
