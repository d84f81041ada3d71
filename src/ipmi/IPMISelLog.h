// The System Event Log (SEL) of the management controller.
#pragma once

#include "core/XmlObject.h"
#include "ipmi/IpmiController.h"
#include "support/Export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

/// An entry as the controller keeps it. Whatever its record type, it is taken as a system event.
struct [[gnu::packed]] IPMI_SEL_EVENT_RECORD {
    std::uint16_t recordId;
    std::uint8_t recordType;
    std::uint32_t timeStamp; ///< Seconds since 1970.
    std::uint16_t generatorId;
    std::uint8_t formatRevision;
    std::uint8_t sensorType;
    std::uint8_t sensorNumber;
    std::uint8_t directionAndType; ///< Bit 7 is set for a deassertion; bits 6:0 are the event/reading type.
    std::uint8_t eventData1;       ///< Bits 3:0 are the event offset.
    std::uint8_t eventData2;
    std::uint8_t eventData3;
};

/// An entry in words.
class VEX_EXPORT SelRecord {
public:
    std::string sensorName; ///< "Unspecified" for a sensor that the sensor summary does not have.
    std::string sensorType;
    std::string description;
    std::string timeStamp;    ///< An entry without a time shows the time of its reading.
    std::string analogsensor; ///< "yes", "no" or "Unspecified".
};

/// All entries of one sensor name, sensor type and description: assertions and deassertions alike.
class VEX_EXPORT SelSummary {
public:
    std::string sensorName;
    std::string sensorType;
    std::string description;
    std::string initialOccurrence;
    std::string lastOccurrence;
    std::string count; ///< Decimal.

    // Of the first entry. The codes are hexadecimal, and both offsets are the same.
    std::string analogsensor;
    std::string eventReadingCode;
    std::string genericOffset;
    std::string sensorSpecOffset;
    std::string sensortypecode;
};

/// Reads, summarises, dumps and clears the log. Every call ends, whatever the controller answers, and its failures
/// show only in the debug output. An object is used by one thread at a time.
class VEX_EXPORT IPMISelLog {
public:
    IPMISelLog();
    virtual ~IPMISelLog();

    /// Every request for the log passes through here.
    virtual bool SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response);

    /// Loads the sensor summary, which names the sensors, unless this object holds one already. Answers whether it
    /// does now, and throws as hwxGetIPMISummary does.
    virtual bool GetSensorInfo();

    /// Replaces the summaries by those of the log as it is now, as far as it can be read. Without a sensor summary
    /// nothing is read. It throws as GetSensorInfo does.
    void ReadSelLog();

    /// The number of summaries, not of entries.
    unsigned GetRecordCount();
    /// A summary, in the order of first appearance, or null. It is this object's until the log is read or cleared.
    SelSummary* GetRecord(unsigned index);

    /// Erases the controller's log, waits up to a minute for that to complete, and only then drops the summaries.
    void ClearSelLog();

    /// Every entry with its raw codes, as XML; the empty text when the log is empty or an entry cannot be read. Sensors
    /// have names only once the sensor summary is loaded. While debug output is on it is also saved as
    /// "ipmisellogdump.xml".
    std::string GetSelLogDump();

    // The steps for one entry

    /// Decodes an entry and counts it in the summaries. The caller deletes the record.
    SelRecord* ParseRecord(IPMI_SEL_EVENT_RECORD* entry);
    /// Sets the record's sensorName and analogsensor.
    void GetSensorInfoFromSDR(SelRecord* record, unsigned char sensorType, unsigned char sensorNumber);
    /// The first such sensor in this object's sensor summary. Null when there is none, or when it has no name.
    XmlObject* FindSensorDetails(unsigned char sensorType, unsigned char sensorNumber);
    /// Never translated.
    std::string GetEventDescription(unsigned char sensorType, unsigned char deassertion, unsigned char eventType,
                                    unsigned char offset);
    /// Counts a record, which stays the caller's, in the summaries.
    void ProcessRecord(SelRecord* record, unsigned char sensorType, unsigned char eventType, unsigned char offset);

private:
    void DropSummaries();

    XmlObject sensorSummary;
    std::unique_ptr<IpmiController> controller;
    std::vector<std::unique_ptr<SelRecord>> records;
    std::vector<std::unique_ptr<SelSummary>> summaries;

    // These spare each entry a search through all sensors and all summaries.
    std::map<std::pair<std::string, std::string>, XmlObject*> m_sensorsByTypeAndNumber;
    std::map<std::tuple<std::string, std::string, std::string>, SelSummary*, std::less<>> m_summariesByEvent;
};
