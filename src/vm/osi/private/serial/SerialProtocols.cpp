#include "vm/osi/SerialProtocols.h"

#include "core/DebugOutput.h"
#include "core/Errors.h"
#include "machine/Machine.h"

#include <algorithm>
#include <string_view>

using namespace vex;

namespace {

void pauseAfterByte()
{
    machine::sleepFor(std::chrono::milliseconds(1));
}

void echoInHex(char c)
{
    dbgprintf("%02x ", static_cast<unsigned char>(c));
}

bool receive(CharacterDevice& device, char& c)
{
    try {
        c = static_cast<char>(device.ReadByte());
        return true;
    } catch (const VexError&) {
        return false;
    }
}

bool receiveAndEcho(CharacterDevice& device, char& c)
{
    const bool received = receive(device, c);
    if (received)
        echoInHex(c);
    return received;
}

bool openAndSend(CharacterDevice& device, char c)
{
    device.Open();
    try {
        device.WriteByte(c);
    } catch (const VexError&) {
        return false;
    }
    dbgprintf("%c", c);
    return true;
}

bool sendText(CharacterDevice& device, std::string_view text)
{
    const bool sent = std::ranges::all_of(text, [&](char c) {
        const bool accepted = openAndSend(device, c);
        pauseAfterByte();
        return accepted;
    });
    dbgprintf("ok\n");
    return sent;
}

/// Picks one packet out of a stream of bytes.
class PacketCollector {
public:
    PacketCollector(char* buffer, char startByte, int expected)
        : m_buffer(buffer), m_startByte(startByte), m_expected(expected)
    {}

    /// Whether the packet begins with this very byte.
    bool startsAt(char c)
    {
        const bool starts = !m_started && c == m_startByte;
        m_started = m_started || starts;
        return starts;
    }

    /// Whether the byte belongs to the packet.
    bool store(char c)
    {
        const bool belongs = m_started && m_stored < m_expected;
        if (belongs)
            m_buffer[m_stored++] = c;
        return belongs;
    }

    int stored() const { return m_stored; }
    bool isWhole() const { return m_started && m_stored == m_expected; }

private:
    char* m_buffer;
    char m_startByte;
    int m_expected;
    int m_stored = 0;
    bool m_started = false;
};

} // namespace

AutoInteractiveInterface::AutoInteractiveInterface(CharacterDevice* device) : m_device(device) {}

char AutoInteractiveInterface::ReadChar()
{
    m_device->Open();
    char c = '\0';
    if (!receive(*m_device, c) || (c & 0x80))
        return '\0';
    dbgprintf("%c", c);
    return c;
}

bool AutoInteractiveInterface::SendChar(char c)
{
    return openAndSend(*m_device, c);
}

std::string AutoInteractiveInterface::ReadString()
{
    dbgprintf("ReadString...");
    std::string text;
    while (const char c = ReadChar()) {
        text += c;
        pauseAfterByte();
    }
    dbgprintf("ok\n");
    return text;
}

bool AutoInteractiveInterface::SendString(std::string text)
{
    dbgprintf("SendString...");
    return sendText(*m_device, text);
}

SerialPacket::SerialPacket(CharacterDevice* device) : m_device(device) {}

bool SerialPacket::ReadChar(char& c)
{
    return receiveAndEcho(*m_device, c);
}

bool SerialPacket::SendChar(char c)
{
    try {
        m_device->WriteByte(c);
    } catch (const VexError& error) {
        dbgprintf("\nSerialPacket::SendChar error %s\n", error.GetCaption().c_str());
        return false;
    }
    echoInHex(c);
    return true;
}

bool SerialPacket::SendPacket(char* data, unsigned length)
{
    dbgprintf("SerialPacket::SendPacket ");
    const bool sent = std::all_of(data, data + length, [this](char c) { return SendChar(c); });
    dbgprintf(" ok\n");
    return sent;
}

bool SerialPacket::ReadPacket(char* buffer, char startByte, int& count)
{
    dbgprintf(" ReadPacket...");
    PacketCollector packet(buffer, startByte, count);
    for (char c = '\0'; ReadChar(c); pauseAfterByte()) {
        if (packet.startsAt(c))
            dbgprintf(" \nSTART BYTE FOUND: %02x \n", static_cast<unsigned char>(c));
        if (packet.store(c) && packet.isWhole())
            dbgprintf(" \nEXTRA BYTES: \n");
    }
    dbgprintf(" Expected %d bytes, got %d bytes \n", count, packet.stored());
    count = packet.stored();
    return packet.isWhole();
}

SerialStringToPacket::SerialStringToPacket(CharacterDevice* device) : m_device(device) {}

bool SerialStringToPacket::ReadChar(char& c)
{
    c = '\0';
    m_device->Open();
    return receiveAndEcho(*m_device, c);
}

bool SerialStringToPacket::SendChar(char c)
{
    return openAndSend(*m_device, c);
}

bool SerialStringToPacket::SendString(std::string text)
{
    dbgprintf("SerialStringToPacket::SendString...");
    return sendText(*m_device, text);
}

bool SerialStringToPacket::ReadPacket(char* buffer, char startByte, int expected)
{
    dbgprintf("SerialStringToPacket::ReadPacket...");
    dbgprintf("\nRAW DATA: ");
    std::string received;
    for (char c = '\0'; ReadChar(c); pauseAfterByte()) {
        if (c == '\n' && received.ends_with('\r'))
            received.pop_back();
        received += c;
    }

    dbgprintf("\nPACKET DATA: ");
    PacketCollector packet(buffer, startByte, expected);
    for (const char c : received) {
        if (packet.startsAt(c))
            echoInHex(c);
        if (packet.store(c))
            echoInHex(c);
    }
    dbgprintf(" \nExpected %d bytes, got at least %d bytes \n", expected, packet.stored());
    return packet.isWhole();
}
