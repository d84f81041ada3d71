#include "tests/machine/processor/ManagementProcessor.h"

#include "base/ByteView.h"
#include "machine/Machine.h"

#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>
#include <utility>

namespace vex::test {
namespace {

constexpr unsigned kQueueEmpty = 21;

unsigned next(ManagementProcessor::Script& script)
{
    if (script.empty())
        return 0;
    const unsigned status = script.front();
    script.pop_front();
    return status;
}

std::uintptr_t numberOf(void* channel)
{
    return reinterpret_cast<std::uintptr_t>(channel);
}

std::string nameOf(const char* call, void* channel)
{
    return call + ('#' + std::to_string(numberOf(channel)));
}

void put(std::string& packet, std::size_t offset, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        packet.at(offset + i) = static_cast<char>(value >> (8 * i));
}

std::string replyTo(std::string_view request, std::size_t length, std::uint32_t status)
{
    std::string reply(request.substr(0, 8));
    reply.resize(length);
    put(reply, 0, length, 2);
    reply[5] |= '\x80';
    put(reply, 8, status, 4);
    return reply;
}

std::string replyTo(std::string_view request, std::uint32_t status, const std::string& body)
{
    return replyTo(request, 12 + body.size(), status).replace(12, body.size(), body);
}

} // namespace

ManagementProcessor::ManagementProcessor() : m_lastCall(machine::monotonicTime())
{
    static void* const library = dlopen(VEX_CHANNEL_LIBRARY, RTLD_NOW);
    if (!library)
        throw std::runtime_error(dlerror());
    *static_cast<ChannelBackEnd**>(dlsym(library, "channelBackEnd")) = this;
    fanMemory[2] = 0x01;
}

// The channels

std::string ManagementProcessor::takeCalls()
{
    noteTime();
    const std::string calls = std::exchange(m_calls, "");
    return calls.empty() ? calls : calls.substr(1);
}

void ManagementProcessor::noteTime()
{
    const auto now = machine::monotonicTime();
    if (const auto passed = now - std::exchange(m_lastCall, now); passed.count() != 0)
        m_calls += ' ' + std::to_string(passed.count() / 1000);
}

unsigned ManagementProcessor::note(const std::string& call, unsigned status)
{
    noteTime();
    m_calls += ' ' + call + (status == 0 ? "" : "!");
    return status;
}

std::deque<std::string>& ManagementProcessor::queueOf(void* channel)
{
    const auto found = m_queues.find(numberOf(channel));
    if (found == m_queues.end()) {
        std::fprintf(stderr, "channel %p is not open, after%s\n", channel, m_calls.c_str());
        std::abort();
    }
    return found->second;
}

unsigned ManagementProcessor::initialize()
{
    return note("init", next(initializes));
}

unsigned ManagementProcessor::create(void*& channel, const unsigned long* wait)
{
    const unsigned status = next(creates);
    // A failure leaves something that must never be used.
    channel = reinterpret_cast<void*>(status == 0 ? ++m_lastChannel : 0xDEAD);
    if (status == 0)
        m_queues[m_lastChannel];
    return note(wait ? "create(" + std::to_string(*wait) + ')' : "create", status);
}

unsigned ManagementProcessor::send(void* channel, std::string_view packet)
{
    std::deque<std::string>& queue = queueOf(channel);
    const unsigned status = next(sends);
    if (status == 0)
        serve(requests.emplace_back(packet), queue);
    return note(nameOf("send", channel), status);
}

unsigned ManagementProcessor::receive(void* channel, char* buffer, std::size_t& length, unsigned long wait)
{
    std::deque<std::string>& queue = queueOf(channel);
    unsigned status = next(receives);
    if (status == 0 && queue.empty())
        status = kQueueEmpty;
    if (status == 0) {
        if (tamper)
            tamper(queue.front());
        length = claimedLength.value_or(queue.front().copy(buffer, length));
        queue.pop_front();
    }
    return note(nameOf("recv", channel) + '(' + std::to_string(wait) + ')', status);
}

unsigned ManagementProcessor::close(void* channel)
{
    queueOf(channel);
    m_queues.erase(numberOf(channel));
    return note(nameOf("close", channel), next(closes));
}

// The services

void ManagementProcessor::serve(std::string_view request, std::deque<std::string>& replies)
{
    if (request.size() < 8)
        return;

    switch (ByteView(request).word(4)) {
    case 0x02:
        replies.push_back(replyTo(request, 100, 0));
        put(replies.back(), 16, firmware, 2);
        put(replies.back(), 30, hardware, 4);
        break;
    case 0x40:
    case 0x42:
        replies.push_back(serveFans(request));
        break;
    case 0x43:
        for (const std::string& text : xmlAnswers[std::string(request.substr(8))])
            replies.push_back(replyTo(request, 0, text));
        replies.push_back(replyTo(request, 0x80000001, "<END/>"));
        break;
    case 0x70:
        replies.push_back(replyTo(request, 12, request.substr(8, 8) == signature ? next(outcomes) : 6));
        break;
    case 0x72:
        replies.push_back(serveI2c(request));
        break;
    case 0x77:
        replies.push_back(replyTo(request, next(outcomes), loopbackCounts));
        break;
    case 0x78:
        replies.push_back(replyTo(request, 24, next(outcomes)));
        break;
    case 0x88:
        replies.push_back(serveIoBits(request));
        break;
    default:
        replies.push_back(replyTo(request, 12, next(outcomes)));
    }
}

// The first byte written names the register.
std::string ManagementProcessor::serveI2c(std::string_view request)
{
    const ByteView bytes(request);
    const auto device = devices.find({bytes.byte(22), bytes.word(20)});
    if (bytes.slice(12, 8).characters() != signature)
        return replyTo(request, 57, 6);
    if (device == devices.end())
        return replyTo(request, 57, 3);

    std::string reply = replyTo(request, 57, next(outcomes));
    const unsigned first = bytes.byte(23) > 0 ? bytes.byte(25) : 0;
    for (unsigned i = 1; i < bytes.byte(23); ++i)
        device->second.at((first + i - 1) % 256) = request.at(25 + i);
    reply[24] = request[24];
    for (unsigned i = 0; i < bytes.byte(24); ++i)
        reply.at(25 + i) = device->second.at((first + i) % 256);
    return reply;
}

std::string ManagementProcessor::serveIoBits(std::string_view request)
{
    const ByteView bytes(request);
    const std::uint32_t operation = bytes.dword(8);
    auto& bank = operation == 1 ? memoryIds : operation == 2 ? inputs : outputs;
    std::string reply = replyTo(request, 28, 0);
    if (bytes.dword(12) >= bank.size()) {
        put(reply, 20, 2, 4);
        return reply;
    }

    std::uint8_t& value = bank.at(bytes.dword(12));
    if (operation == 4)
        value = bytes.byte(27);
    put(reply, 20, next(outcomes), 4);
    put(reply, 27, value, 1);
    return reply;
}

// The service refuses by answering with another number than its own.
std::string ManagementProcessor::serveFans(std::string_view request)
{
    const ByteView bytes(request);
    const std::uint32_t address = bytes.dword(12);
    const std::uint32_t count = bytes.dword(16);
    std::string reply = replyTo(request, 16, 0);
    if (next(outcomes) != 0) {
        put(reply, 6, 0, 2);
    } else if (bytes.byte(8) == 0x40) {
        reply += fanMemory.substr(address, count);
        put(reply, 0, reply.size(), 2);
        put(reply, 12, count, 4);
    } else {
        fanMemory.replace(address, count, request.substr(20, count));
        if (address == 1 && obeysFanCommands)
            fanMemory[2] = fanMemory[1];
    }
    return reply;
}

} // namespace vex::test
