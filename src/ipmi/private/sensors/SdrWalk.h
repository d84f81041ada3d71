#pragma once

#include "ipmi/IpmiController.h"
#include "ipmi/SdrRecords.h"
#include "ipmi/private/Commands.h"
#include "ipmi/private/RecordChain.h"

#include <memory>

namespace vex::ipmi {

/// No body buffer is smaller, so every field of a sensor record can be read however short the record was.
inline constexpr std::size_t kMinBodySize = 64;

/// The steps of a walk through the sensor data repository. Its state lies in one of the two exported readers, whose
/// header says what each step promises; an SdrWalk only refers to it.
class SdrWalk {
public:
    enum class IfEmpty { Throw, Walk };

    template <typename Reader>
    explicit SdrWalk(Reader& reader)
        : m_useRepository(reader.useRepository), m_state(reader.walkState), m_controller(*reader.controller),
          m_visited(reader.m_visitedIds)
    {}

    void begin(IfEmpty ifEmpty);
    std::uint16_t reserve();
    bool readHeader(IPMI_GET_SDR_RESP& header);
    std::unique_ptr<IPMI_GET_SDR_RESP> nextHeader();
    std::unique_ptr<unsigned char[]> readBody(const IPMI_GET_SDR_RESP& header);

private:
    struct Piece {
        std::uint16_t recordId;
        std::uint8_t offset;
        std::uint8_t size;
    };

    bool send(Command command, std::span<std::uint8_t> data, IPMI_CMD_RESPONSE& response);
    bool requestPiece(Piece piece, int& lostReservations, IPMI_CMD_RESPONSE& response);

    unsigned char& m_useRepository;
    std::unique_ptr<SdrWalkState>& m_state;
    IpmiController& m_controller;
    VisitedIds& m_visited;
};

} // namespace vex::ipmi
