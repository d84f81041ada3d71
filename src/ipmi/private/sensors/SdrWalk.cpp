#include "ipmi/private/sensors/SdrWalk.h"

#include "base/Bytes.h"
#include "core/Translation.h"
#include "machine/Machine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vex::ipmi {
namespace {

constexpr std::uint8_t kHeaderSize = 5;
constexpr int kLargestPiece = 255;
constexpr int kMaxLostReservations = 10;
constexpr std::chrono::milliseconds kPauseBeforeReserving{200};

static_assert(sizeof(SdrWalkState) == 6);
static_assert(sizeof(IPMI_GET_SDR_RESP) == kNextIdSize + kHeaderSize);

// The reply to Get Device ID
constexpr std::size_t kRevisionOffset = 1;
constexpr std::uint8_t kProvidesDeviceSdrs = 0x80;
constexpr std::size_t kSupportOffset = 5;
constexpr std::uint8_t kIsSensorDevice = 0x01;
constexpr std::uint8_t kIsRepositoryDevice = 0x02;

// Where a repository has it. For device SDRs these are other bytes, but the count is only ever tested for 0.
constexpr std::size_t kRecordCountOffset = 1;

} // namespace

void SdrWalk::begin(IfEmpty ifEmpty)
{
    m_state.reset();
    m_visited.clear();

    IPMI_CMD_RESPONSE response{};
    if (!send(kGetDeviceId, {}, response))
        return;
    const std::uint8_t support = response.data[kSupportOffset];
    if ((response.data[kRevisionOffset] & kProvidesDeviceSdrs) && !(support & kIsRepositoryDevice))
        m_useRepository = !(support & kIsSensorDevice);

    if (!send(m_useRepository ? kGetSdrRepositoryInfo : kGetDeviceSdrInfo, {}, response))
        return;
    const std::uint16_t recordCount = ByteView(response.data).word(kRecordCountOffset);
    if (recordCount == 0 && ifEmpty == IfEmpty::Throw)
        throw std::runtime_error(Translate("Possible ROM problem: IPMI SDR support detected but no SDR records found"));

    m_state = std::make_unique<SdrWalkState>(SdrWalkState{reserve(), recordCount, kFirstRecordId});
}

std::uint16_t SdrWalk::reserve()
{
    IPMI_CMD_RESPONSE response{};
    if (!send(m_useRepository ? kReserveSdrRepository : kReserveDeviceSdrs, {}, response))
        return 0;
    return replyData(response).word(0);
}

bool SdrWalk::readHeader(IPMI_GET_SDR_RESP& header)
{
    IPMI_CMD_RESPONSE response{};
    int lostReservations = 0;
    if (!m_state || !requestPiece({m_state->nextRecordId, 0, kHeaderSize}, lostReservations, response))
        return false;

    const ByteView reply = replyData(response);
    if (reply.size() < sizeof header)
        return false;
    std::memcpy(&header, reply.data(), sizeof header);
    return true;
}

std::unique_ptr<IPMI_GET_SDR_RESP> SdrWalk::nextHeader()
{
    auto header = std::make_unique<IPMI_GET_SDR_RESP>();
    if (!m_state || endsChain(m_visited, m_state->nextRecordId) || !readHeader(*header))
        return nullptr;

    noteVisit(m_visited, m_state->nextRecordId, header->recordId);
    m_state->nextRecordId = header->nextRecordId;
    return header;
}

std::unique_ptr<unsigned char[]> SdrWalk::readBody(const IPMI_GET_SDR_RESP& header)
{
    const int length = header.recordLength;
    auto body = std::make_unique<unsigned char[]>(std::max<std::size_t>(length + 1, kMinBodySize));
    if (!m_state)
        return body;

    int pieceSize = kLargestPiece;
    int lostReservations = 0;
    for (int done = 0; done < length;) {
        if (pieceSize < 1 || kHeaderSize + done > UINT8_MAX)
            return nullptr;
        const Piece piece{header.recordId, static_cast<std::uint8_t>(kHeaderSize + done),
                          static_cast<std::uint8_t>(std::min(pieceSize, length - done))};

        IPMI_CMD_RESPONSE response{};
        if (!requestPiece(piece, lostReservations, response))
            return nullptr;
        if (response.completionCode == kTooManyBytesRequested) {
            pieceSize = pieceSize / 2 - 1;
            continue;
        }

        const ByteView received = replyData(response).slice(kNextIdSize, piece.size);
        if (received.empty())
            return nullptr;
        std::copy(received.begin(), received.end(), &body[done]);
        done += static_cast<int>(received.size());
    }
    return body;
}

bool SdrWalk::send(Command command, std::span<std::uint8_t> data, IPMI_CMD_RESPONSE& response)
{
    IPMI_CMD_REQUEST request = makeRequest(command, data);
    return m_controller.SendRequestIpmiController(&request, &response);
}

// Anyone else who reserves the repository cancels our reservation. The pause lets them finish.
bool SdrWalk::requestPiece(Piece piece, int& lostReservations, IPMI_CMD_RESPONSE& response)
{
    for (;;) {
        const std::uint16_t reservation = m_state->reservationId;
        std::uint8_t data[] = {lowByte(reservation),     highByte(reservation), lowByte(piece.recordId),
                               highByte(piece.recordId), piece.offset,          piece.size};
        if (!send(m_useRepository ? kGetSdr : kGetDeviceSdr, data, response))
            return false;
        if (response.completionCode != kReservationCancelled)
            return true;
        if (++lostReservations == kMaxLostReservations)
            return false;

        machine::sleepFor(kPauseBeforeReserving);
        m_state->reservationId = reserve();
    }
}

} // namespace vex::ipmi
