#pragma once

#include "model/MetaData.h"
#include "support/Export.h"

#include <memory>
#include <vector>

/// The types that all health data shares, and the four properties that head every event-log record. It owns all that
/// it points to, so it must outlive the definitions made from it. Nothing changes it once it is built.
class VEX_EXPORT Types {
public:
    Types();

    EnumMetaDataImpl* chassisType;
    EnumMetaDataImpl* zoneType;
    EnumMetaDataImpl* actionType;
    EnumMetaDataImpl* statusType;
    EnumMetaDataImpl* configChangeType;
    EnumMetaDataImpl* cpuCorrectableType;
    EnumMetaDataImpl* cpuNonCorrectableType;
    EnumMetaDataImpl* adapterErrorType;
    EnumMetaDataImpl* powerSupplyErrorType;
    EnumMetaDataImpl* powerModuleErrorType;
    EnumMetaDataImpl* converterType;
    EnumMetaDataImpl* acVoltageType;
    EnumMetaDataImpl* shutdownCauseType;
    EnumMetaDataImpl* yesNoType;
    EnumMetaDataImpl* fanSpeedType;
    StringMetaDataImpl* stringType;
    IntegerMetaDataImpl* byteType;
    IntegerMetaDataImpl* wordType;
    IntegerMetaDataImpl* doubleWordType;
    EnumMetaDataImpl* severityType;
    TimeStampMetaDataImpl* timeStampType;
    /// Where an event took place: "Chassis Type", "Chassis Id" and "Chassis Port", a byte each.
    StructMetaDataImpl* chassisStruct;

    /// The offsets of these four count from the start of the driver request that carries the record.
    PropertyMetaDataImpl* severityProperty;
    PropertyMetaDataImpl* countProperty;
    PropertyMetaDataImpl* initialUpdateProperty;
    PropertyMetaDataImpl* lastUpdateProperty;

    /// The 22 types, in the order in which they are made.
    std::vector<MetaData*> allTypes;

private:
    template <typename Type>
    Type* addType(Type* type);
    PropertyMetaDataImpl* addHeader(PropertyMetaDataImpl* property);

    std::vector<std::unique_ptr<PropertyMetaData>> m_ownedHeaders;
    std::vector<std::unique_ptr<MetaData>> m_ownedTypes;
};

/// The catalogue of the process: null until the first health-driver facade makes it, and then kept for good.
VEX_EXPORT extern Types* types;
