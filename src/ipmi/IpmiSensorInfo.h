// The sensors of the management controller, with their readings and limits.
#pragma once

#include "core/XmlObject.h"
#include "ipmi/IpmiController.h"
#include "ipmi/SdrRecords.h"
#include "support/Export.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace vex::ipmi {
class SdrWalk;
}

/// The text of IpmiSensorInfo::GetSensorInfo, from "ipmisensors.xml" in the working directory when that exists.
/// Otherwise the sensors are read, and the file is written unless the controller was out of reach. The library never
/// refreshes it, so the readings are as old as the file.
///
/// It throws as GetSensorInfo does, and as the parser does for a malformed file. A file that does not load gives the
/// empty text. Threads and processes take turns.
VEX_EXPORT std::string hwxGetIPMISummary();

/// Reads the sensor data repository and the sensors that it describes. Every call ends, whatever the controller
/// answers. An object is used by one thread at a time.
class VEX_EXPORT IpmiSensorInfo {
public:
    IpmiSensorInfo();
    virtual ~IpmiSensorInfo();

    /// The sensor summary, read afresh: a structure "IpmiSensorSummary" with one property for each sensor whose record
    /// can be read, or an empty element when the controller is out of reach. It throws as GetInitialSDR does.
    /// While debug output is on it is also saved as "ipmisensordump.xml".
    XmlObject GetSensorInfo();

    /// The reading of one record's sensor as the summary would give it, or the empty text when there is no such
    /// sensor. It throws as GetInitialSDR does. The sensor's element is saved as "test1.xml".
    std::string GetSingleSensorInfo(int recordId);

    // A walk, step by step: GetInitialSDR, then GetNextSdrHeader until that answers null, and GetSDRRecord for the
    // records of interest. A reservation that is lost on the way is renewed.

    /// Drops any walk under way and begins one. When the controller does not answer, walkState is null afterwards.
    /// A repository without records throws std::runtime_error.
    void GetInitialSDR();
    /// A new reservation, or 0.
    unsigned short GetSdrReservationID();
    /// The next header, for the caller to delete. Null at the end, after a failure, and where the ids lead back to a
    /// record of this walk.
    IPMI_GET_SDR_RESP* GetNextSdrHeader();
    /// Reads the next header without moving on. After a failure `out` is unchanged.
    bool GetSDRHeader(IPMI_GET_SDR_RESP* out);
    /// The record's body followed by zeros, at least one and up to at least 64 bytes in all, for the caller to release
    /// with delete[]. Null when it cannot be read; all zeros outside a walk.
    unsigned char* GetSDRRecord(IPMI_GET_SDR_RESP* header);

    // One sensor

    /// Reads a sensor and sets the attributes of its element. The body is one from GetSDRRecord. A value that the
    /// controller does not give is "Unknown". The reading of a sensor in RPM is also noted as a system fan's.
    void GetSensorDetails(XmlObject& sensor, unsigned char* body, bool fullRecord);
    /// Stores the raw reading or, for a compact record, the first byte of state bits. Answers false when there is none.
    bool GetSensorReading(unsigned char sensorNumber, unsigned char* raw, bool fullRecord);
    /// Answers whether a reply came. Its completion code is for the caller to judge.
    bool GetSensorThreshold(IPMI_CMD_RESPONSE* response, unsigned char sensorNumber);
    /// A raw reading or threshold in the sensor's unit. It may be infinite or not a number.
    double GetConvertedSensorReading(IPMI_FULL_SENSOR_RECORD* body, unsigned char raw);

    // System fans. GetSensorInfo counts them from 0.

    unsigned char GetNumberOfSystemFanSensors();
    void SetNumberOfSystemFanSensors(unsigned char count);
    void IncNumberOfSystemFanSensors();
    /// Stores a reading at the place of the count, if there is such a place, and leaves the count alone.
    void SetSystemFanSensorReading(double reading);

    bool SendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response);

    /// 0 once the controller has said that it keeps device SDRs in place of a repository.
    unsigned char useRepository = 1;
    /// Null outside a walk.
    std::unique_ptr<SdrWalkState> walkState;
    std::unique_ptr<IpmiController> controller;
    unsigned char systemFanCount = 0;
    double systemFanReadings[20] = {};

private:
    friend class vex::ipmi::SdrWalk;

    XmlObject ReadSensor(const IPMI_GET_SDR_RESP& header, std::size_t number);

    std::unordered_set<std::uint16_t> m_visitedIds;
};
