/*
 * Plays both the driver behind the IPMI device node and the controller behind the driver. control
 * passes a sent request to send, which records it, obtains a reply and files it under its arrival
 * time; receive later hands out the earliest reply that is due. Records, readings, thresholds and
 * events are data that a test may change between requests, and one reservation counter guards both
 * the repository and the log.
 */
#include "tests/machine/ScriptedBmc.h"

#include "base/ByteView.h"
#include "machine/Machine.h"
#include "tests/machine/RawFields.h"

#include <algorithm>
#include <utility>

namespace vex::test {
namespace {

// Built by count, since the literal "\0" would convert to an empty string.
const std::string kOk(1, '\0');
const std::string kInvalidCommand = "\xC1";
const std::string kReservationCancelled = "\xC5";
const std::string kInvalidLength = "\xC7";
const std::string kTooManyBytes = "\xCA";
const std::string kNotPresent = "\xCB";
const std::string kInvalidField = "\xCC";

std::string bytes(std::initializer_list<std::uint8_t> values)
{
    return {values.begin(), values.end()};
}

std::string word(std::size_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string hex(std::string_view data)
{
    std::string digits;
    for (const std::uint8_t byte : ByteView(data))
        digits += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return digits;
}

/// Where ids count up from 1, as in the long logs of the benchmarks, this needs no search.
template <typename Item>
const Item* findInChain(const std::vector<Item>& chain, std::uint16_t id)
{
    // Id 0 asks for the first entry, whatever its own id is.
    if (id == 0)
        return chain.empty() ? nullptr : &chain.front();
    if (id <= chain.size() && chain[id - 1].id == id)
        return &chain[id - 1];
    const auto found = std::ranges::find(chain, id, &Item::id);
    return found == chain.end() ? nullptr : &*found;
}

// The item must lie inside the chain, as its successor is found by position. The last entry
// answers 0xFFFF, which ends the walk.
template <typename Item>
std::string idAfter(const std::vector<Item>& chain, const Item* item)
{
    return word(item == &chain.back() ? 0xFFFF : item[1].id);
}

std::string replyFor(const std::map<std::uint8_t, std::string>& replies, const std::string& data)
{
    if (data.size() != 1)
        return kInvalidLength;
    // The key type turns a negative char back into the sensor number, so 0x82 finds sensor 130.
    // The stored text is the whole reply, with its completion code.
    const auto found = replies.find(data[0]);
    return found == replies.end() ? kNotPresent : found->second;
}

std::string sensorBody(const SensorFields& fields, std::size_t nameOffset)
{
    std::string body = bytes({0x20, 0x00, fields.number, fields.entity, 0x01, 0x7F, 0x68, fields.type, 0x01});
    // Zeros fill the gap so that the length byte sits right before the name. In a full record "CPU
    // 1" gets 0xC5 at offset 42 and starts at 43, which makes 48 bytes.
    body.resize(nameOffset - 1);
    return body + static_cast<char>(0xC0 | fields.name.size()) + fields.name;
}

} // namespace

std::string fullSensor(const SensorFields& fields)
{
    std::string body = sensorBody(fields, 43);
    body[16] = static_cast<char>(fields.unit);
    // A factor of 1, with the offset and exponents left at 0, makes a raw reading of 45 convert to
    // 45.
    body[19] = 1;
    return body;
}

std::string compactSensor(const SensorFields& fields)
{
    return sensorBody(fields, 27);
}

std::vector<std::string> ScriptedBmc::takeRequests()
{
    std::vector<std::string> texts;
    // word puts the low byte first, so the swap is needed for 0x0A23 to read as "0a23". The
    // exchange empties the list, and the next call reports only newer requests.
    for (const auto& [command, data] : std::exchange(m_requests, {}))
        texts.push_back(hex(word(__builtin_bswap16(command))) + (data.empty() ? "" : " ") + hex(data));
    return texts;
}

// The driver

int ScriptedBmc::control(unsigned long request, void* argument)
{
    auto* structure = static_cast<std::uint8_t*>(argument);
    switch (request) {
    case 0x8028690D:
        return send(structure);
    case 0xC030690B:
        return receive(structure);
    case 0x80046910:
        return load<int>(structure, 0) == 0 ? 0 : -EINVAL;
    default:
        return -ENOTTY;
    }
}

std::optional<std::chrono::microseconds> ScriptedBmc::readableAt()
{
    return m_messagesByArrival.empty() ? std::nullopt : std::optional(m_messagesByArrival.begin()->first);
}

int ScriptedBmc::send(const std::uint8_t* argument)
{
    // The offsets are those of the 40-byte argument with 64-bit pointers.
    const ByteView address(load<const void*>(argument, 0), load<std::uint32_t>(argument, 8));
    if (address.size() != 8 || address.dword(0) != 0x0C || address.word(4) != 0x0F || address.byte(6) != 0)
        return -EINVAL;

    const ByteView data(load<const void*>(argument, 32), load<std::uint16_t>(argument, 26));
    const Request request{argument[24] * 0x100u + argument[25], std::string(data.begin(), data.end())};
    m_requests.push_back(request);

    // A replacement stands in for the controller, so no reservation is counted and no event
    // erased. A script runs after the regular answer, whose effects remain even if it rewrites or
    // drops the reply.
    Reply reply = replacement ? replacement(request) : Reply{answer(request)};
    if (script)
        script(request, reply);
    // Without bytes nothing is queued, and the sender still sees success. The id kept here goes
    // back with the reply, so that the caller can tell which request it belongs to.
    if (reply.bytes)
        m_messagesByArrival.insert({machine::monotonicTime() + reply.delay, {load<long>(argument, 16), reply}});
    return 0;
}

int ScriptedBmc::receive(std::uint8_t* argument)
{
    if (!readableAt() || *readableAt() > machine::monotonicTime())
        return -EAGAIN;
    if (load<std::uint32_t>(argument, 16) < 8)
        return -EINVAL;

    // The message leaves the queue even if it does not fit: the buffer gets what it can hold, the
    // rest is lost and the call reports -EMSGSIZE.
    const Message message = std::move(m_messagesByArrival.extract(m_messagesByArrival.begin()).mapped());
    const std::size_t copied = message.reply.bytes->copy(load<char*>(argument, 40), load<std::uint16_t>(argument, 34));
    store<int>(argument, 0, message.reply.receiveType);
    store<long>(argument, 24, message.id);
    store<std::uint16_t>(argument, 34, copied);
    return copied == message.reply.bytes->size() ? 0 : -EMSGSIZE;
}

// The controller

std::string ScriptedBmc::answer(const Request& request)
{
    switch (request.command) {
    case 0x0601: // Get Device ID: a sensor device with a repository and a log
        return kOk + bytes({0x20, 0x01, 0x01, 0x00, 0x02, 0x07, 0, 0, 0, 0, 0});
    case 0x0A20: // Get SDR Repository Info
        return kOk + bytes({0x51}) + word(records.size()) + std::string(11, '\0');
    case 0x0420: // Get Device SDR Info
        return kOk + bytes({static_cast<std::uint8_t>(records.size()), 0x01});
    case 0x0A22:
    case 0x0422:
    case 0x0A42:
        // Every new reservation voids the one before, also across repository and log.
        return kOk + word(++m_reservation);
    case 0x0A23:
    case 0x0421:
        return readRecord(request.data);
    case 0x042D:
        return replyFor(readings, request.data);
    case 0x0427:
        return replyFor(thresholds, request.data);
    case 0x0A43:
        return readEvent(request.data);
    case 0x0A47:
        return clearEvents(request.data);
    default:
        return kInvalidCommand;
    }
}

std::string ScriptedBmc::readRecord(const std::string& data) const
{
    const ByteView request(data);
    if (request.size() != 6)
        return kInvalidLength;
    if (request.word(0) != m_reservation)
        return kReservationCancelled;
    if (request.byte(5) > largestPiece)
        return kTooManyBytes;
    const Record* record = findInChain(records, request.word(2));
    if (!record)
        return kNotPresent;

    // The header takes five bytes, so offset 5 is where the body starts. For an empty body that is
    // already the end, and asking for it yields kInvalidField.
    const std::string whole =
        word(record->id) + bytes({0x51, record->type, static_cast<std::uint8_t>(record->body.size())}) + record->body;
    if (request.byte(4) >= whole.size())
        return kInvalidField;
    // A count that reaches past the end is cut to what is left of the record.
    return kOk + idAfter(records, record) + whole.substr(request.byte(4), request.byte(5));
}

std::string ScriptedBmc::readEvent(const std::string& data) const
{
    const ByteView request(data);
    // Accepts only a read of the whole entry: no reservation, offset 0 and count 0xFF, which read
    // together as 0xFF00.
    if (request.size() != 6 || request.word(0) != 0 || request.word(4) != 0xFF00)
        return kInvalidField;
    const Event* event = findInChain(events, request.word(2));
    if (!event)
        return kNotPresent;

    return kOk + idAfter(events, event) + word(event->id) + bytes({0x02}) + word(event->time) +
           word(event->time >> 16) +
           bytes({0x20, 0x00, 0x04, event->sensorType, event->sensorNumber, event->directionAndType, event->data1,
                  event->data2, event->data3});
}

// Both starting the erasure and asking for its progress use up a step. With erasureSteps at 2 the
// replies are F0, F0 and then F1, although the events are gone from the first erase request on.
std::string ScriptedBmc::clearEvents(const std::string& data)
{
    if (ByteView(data).word(0) != m_reservation)
        return kReservationCancelled;
    if (data.substr(2) == "CLR\xAA")
        events.clear();
    else if (data.substr(2) != "CLR" + kOk)
        return kInvalidField;
    // The high bits are reserved.
    return kOk + (erasureSteps-- > 0 ? "\xF0" : "\xF1");
}

} // namespace vex::test
