// The fields of a SelSummary as the tables show them and as the ignore list names them.
#pragma once

#include "ipmi/IPMISelLog.h"
#include "ipmi/SensorVocabulary.h"

#include <span>

namespace vex::ipmi {

struct SummaryField {
    std::string SelSummary::*text;
    const char* const& name;
    const char* const& caption;
};

inline constexpr SummaryField kAllFields[] = {
    {&SelSummary::sensorName, sensorxml::ipmiSensorName, sensorxml::ipmiSensorNameClass},
    {&SelSummary::sensorType, sensorxml::ipmiSelSensorType, sensorxml::ipmiSensorTypeClass},
    {&SelSummary::description, sensorxml::ipmiSelDesc, sensorxml::ipmiSelDescClass},
    {&SelSummary::initialOccurrence, sensorxml::ipmiEventInitOccurrence, sensorxml::ipmiEventInitOccurrenceClass},
    {&SelSummary::lastOccurrence, sensorxml::ipmiEventLastOccurrence, sensorxml::ipmiEventLastOccurrenceClass},
    {&SelSummary::count, sensorxml::ipmiSelCount, sensorxml::ipmiSelCountClass},

    {&SelSummary::analogsensor, sensorxml::ipmiAnalogSensor, sensorxml::ipmiAnalogSensorClass},
    {&SelSummary::sensortypecode, sensorxml::ipmiSensorTypeCode, sensorxml::ipmiSensorTypeCodeClass},
    {&SelSummary::eventReadingCode, sensorxml::ipmiEventReadingCode, sensorxml::ipmiEventReadingCodeClass},
    {&SelSummary::genericOffset, sensorxml::ipmiGenericOffset, sensorxml::ipmiGenericOffsetClass},
    {&SelSummary::sensorSpecOffset, sensorxml::ipmiSensorSpecificOffset, sensorxml::ipmiSensorSpecificOffsetClass},
};

/// Those without the codes: what every table shows, and what an ignore entry can give.
inline constexpr std::span<const SummaryField> kPlainFields{kAllFields, 6};

} // namespace vex::ipmi
