// The records of the sensor data repository (SDR), laid out as the IPMI standard has them.
#pragma once

#include <cstdint>

/// Where a walk through the repository stands.
struct SdrWalkState {
    std::uint16_t reservationId;
    std::uint16_t recordCount;  ///< As the controller reports it. The walk follows the ids and does not count.
    std::uint16_t nextRecordId; ///< 0 is the first record, 0xFFFF the end.
};

/// The header of a record, behind the id of the record that follows it.
struct [[gnu::packed]] IPMI_GET_SDR_RESP {
    std::uint16_t nextRecordId;
    std::uint16_t recordId;
    std::uint8_t sdrVersion;
    std::uint8_t recordType;   ///< 1 is a full sensor record, 2 a compact one.
    std::uint8_t recordLength; ///< Of the body.
};

/// The body of a full sensor record. That of a compact one is the same up to eventReadingType.
struct [[gnu::packed]] IPMI_FULL_SENSOR_RECORD {
    std::uint8_t ownerId;
    std::uint8_t ownerLun; ///< Bits 1:0.
    std::uint8_t sensorNumber;
    std::uint8_t entityId;
    std::uint8_t entityInstance; ///< Bits 6:0.
    std::uint8_t initialization;
    std::uint8_t capabilities;
    std::uint8_t sensorType;
    std::uint8_t eventReadingType;
    std::uint8_t eventMasks[6];
    std::uint8_t units; ///< Bits 7:6 the format of a reading, 5:3 the rate unit, 2:1 how the modifier unit applies.
    std::uint8_t baseUnit;
    std::uint8_t modifierUnit;
    std::uint8_t linearization; ///< Bits 6:0.
    std::uint8_t mLow;
    std::uint8_t mHigh; ///< Bits 7:6.
    std::uint8_t bLow;
    std::uint8_t bHigh; ///< Bits 7:6.
    std::uint8_t accuracy;
    std::uint8_t exponents; ///< Bits 7:4 that of the result, 3:0 that of B.
    std::uint8_t rangesAndThresholds[17];
    std::uint8_t idTypeAndLength;
    std::uint8_t idString[16];
};
