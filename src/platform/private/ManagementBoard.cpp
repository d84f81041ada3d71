#include "platform/ManagementBoard.h"

#include "machine/Hardware.h"

#include <cstddef>
#include <cstdio>
#include <fcntl.h>

using namespace vex;

namespace {

constexpr unsigned long kBoardRequest = 0x5A00;
constexpr std::uint16_t kSurveyCommand = 0x23;
constexpr std::size_t kBufferSize = 4096;
constexpr std::size_t kMaxChunkLength = 2047;
// The header and room for the longest chunk with a zero after it, however long this chunk is.
constexpr std::uint16_t kPacketLength = 2060;

struct ChunkPacket {
    std::uint16_t packetLength = kPacketLength;
    std::uint16_t reserved1 = 0;
    std::uint16_t command = kSurveyCommand;
    std::uint16_t reserved2 = 0;
    std::uint16_t chunkNumber = 0;
    std::uint16_t chunkLength = 0;
    char text[kBufferSize - 12] = {};
};
static_assert(sizeof(ChunkPacket) == kBufferSize && offsetof(ChunkPacket, text) == 12);

struct BoardExchange {
    void* request;
    std::uint16_t requestLength;
    void* reply;
    std::uint16_t replyLength;
};
static_assert(sizeof(BoardExchange) == 32 && offsetof(BoardExchange, reply) == 16);

int SendSurveyChunk(const FileDescriptor& board, std::string_view text, std::uint16_t number)
{
    ChunkPacket packet;
    packet.chunkNumber = number;
    packet.chunkLength = static_cast<std::uint16_t>(text.copy(packet.text, kMaxChunkLength));
    char reply[kBufferSize] = {};

    BoardExchange exchange{&packet, kPacketLength, reply, kBufferSize};
    const int result = machine::controlDevice(board, kBoardRequest, &exchange);
    if (result != 0)
        std::perror("ioctl_cmd");
    return result;
}

} // namespace

int hwxSendSurveyHTMLtoOXM(const char* html)
{
    const FileDescriptor board = machine::openDevice("/dev/oxmd", O_RDWR);
    if (!board || !html)
        return -1;

    std::string_view rest = html;
    for (std::uint16_t number = 0;; ++number) {
        const std::string_view chunk = rest.substr(0, kMaxChunkLength);
        rest.remove_prefix(chunk.size());
        const int result = SendSurveyChunk(board, chunk, number);
        if (result != 0 || rest.empty())
            return result;
    }
}
