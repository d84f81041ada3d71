// The input is a start byte, a signed length, and then what arrives on the line.
#include "tests/fuzz/Fuzzing.h"
#include "tests/vm/osi/ScriptedDevice.h"
#include "vm/osi/SerialProtocols.h"

using namespace vex::test;

// Reads the same stream through three readers and checks their results against the stream itself.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes is the shortest input taken; it leaves an empty stream, which is a case of its
    // own.
    if (size < 2)
        return 0;
    fuzzMachine();
    const auto startByte = static_cast<char>(data[0]);
    // Bytes from 0x80 up become negative lengths, so 0xFF asks for -1 bytes and gets an empty
    // buffer.
    const int expected = static_cast<signed char>(data[1]);
    const std::string stream(data + 2, data + size);
    std::vector<char> buffer(std::max(expected, 0));

    ScriptedDevice device(stream);
    int count = expected;
    const bool whole = SerialPacket(&device).ReadPacket(buffer.data(), startByte, count);
    // Without a start byte find() returns npos, which min() turns into the end of the stream, so
    // the packet expected is empty. With "xAbc", start byte A and length 2 it is "Ab".
    const std::string packet = stream.substr(std::min(stream.find(startByte), stream.size()), buffer.size());
    require(std::string(buffer.begin(), buffer.begin() + count) == packet, "the packet follows its start byte");
    require(!whole || count == expected, "a whole packet has its length");

    // The read before has taken bytes from the device, so the next reader gets a fresh one.
    device = ScriptedDevice(stream);
    require(!SerialStringToPacket(&device).ReadPacket(buffer.data(), startByte, expected) || whole,
            "dropping carriage returns makes no packet whole");

    device = ScriptedDevice(stream);
    require(stream.starts_with(AutoInteractiveInterface(&device).ReadString()), "a text is read as it came");
    return 0;
}
