// What the sensor summaries of both readers share.
#pragma once

#include "core/XmlObject.h"
#include "ipmi/SdrRecords.h"

#include <string>

namespace vex::ipmi {

inline constexpr std::uint8_t kFullSensorRecord = 1;
inline constexpr std::uint8_t kCompactSensorRecord = 2;

constexpr bool describesSensor(const IPMI_GET_SDR_RESP& header)
{
    return header.recordType == kFullSensorRecord || header.recordType == kCompactSensorRecord;
}

XmlObject makeSummaryRoot();

/// A sensor's element with all that its header tells. Sensors are numbered from 1.
XmlObject makeSensorElement(const IPMI_GET_SDR_RESP& header, std::size_t number);

std::string sensorNameIn(const unsigned char* body, bool fullRecord);

} // namespace vex::ipmi
