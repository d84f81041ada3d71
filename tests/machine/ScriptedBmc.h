// The kernel's IPMI driver with a management controller behind it, which behaves until a script makes it misbehave.
//
//     RUN_IN_OWN_PROCESS(); // The library keeps the device open.
//     auto& bmc = theMachine().addDevice<ScriptedBmc>("/dev/ipmi0");
//     bmc.records = {{.id = 3, .type = 1, .body = fullSensor({.number = 7, .name = "CPU 1"})}};
#pragma once

#include "tests/machine/DeviceModels.h"

#include <map>
#include <string>
#include <vector>

namespace vex::test {

class ScriptedBmc : public DeviceModel {
public:
    struct Request {
        /// Net function and command in one: 0x0A23 is Get SDR.
        unsigned command;
        std::string data;
    };

    struct Reply {
        /// The completion code and the data. Nothing is silence.
        std::optional<std::string> bytes;
        std::chrono::microseconds delay{};
        int receiveType = 1;
    };

    struct Record {
        std::uint16_t id;
        std::uint8_t type;
        std::string body;
    };

    struct Event {
        std::uint16_t id;
        std::uint32_t time;
        std::uint8_t sensorType;
        std::uint8_t sensorNumber;
        std::uint8_t directionAndType;
        std::uint8_t data1;
        std::uint8_t data2 = 0xFF;
        std::uint8_t data3 = 0xFF;
    };

    /// The repository and the event log, each in the order of its chain.
    std::vector<Record> records;
    std::vector<Event> events;
    /// The replies to Get Sensor Reading and Get Sensor Thresholds, by sensor number. Others are "not present".
    std::map<std::uint8_t, std::string> readings;
    std::map<std::uint8_t, std::string> thresholds;
    /// The most bytes of a record that one request may ask for.
    unsigned largestPiece = 255;
    /// How often Clear SEL answers "in progress".
    int erasureSteps = 0;

    /// Sees each request with the reply of a sound controller, and may change that reply.
    std::function<void(const Request&, Reply&)> script;
    /// Takes the place of all the above.
    std::function<Reply(const Request&)> replacement;

    /// What another client's reservation does to the library's. The ids count up from 0x0101.
    void cancelReservation() { ++m_reservation; }

    /// The requests since the last call, in hexadecimal: "0a22", "0a23 010100000005".
    std::vector<std::string> takeRequests();

    int control(unsigned long request, void* argument) override;
    std::optional<std::chrono::microseconds> readableAt() override;

private:
    struct Message {
        long id;
        Reply reply;
    };

    int send(const std::uint8_t* argument);
    int receive(std::uint8_t* argument);
    std::string answer(const Request& request);
    std::string readRecord(const std::string& data) const;
    std::string readEvent(const std::string& data) const;
    std::string clearEvents(const std::string& data);

    std::uint16_t m_reservation = 0x0100;
    std::vector<Request> m_requests;
    std::multimap<std::chrono::microseconds, Message> m_messagesByArrival;
};

struct SensorFields {
    std::uint8_t number;
    std::string name;
    std::uint8_t type = 0x01;
    std::uint8_t entity = 0x03;
    std::uint8_t unit = 0x01;
};

/// The body of a sensor record, of instance 1 and owner 0x20. The raw value of a full one is its reading.
std::string fullSensor(const SensorFields& fields);
std::string compactSensor(const SensorFields& fields);

} // namespace vex::test
