// The input chooses an operation and its arguments, and then says how the management processor answers: which calls
// fail, and which bytes of each reply are changed. One operation reads the input as a stored controller instead.
#include "controllers/FanClub.h"
#include "controllers/ICHController.h"
#include "controllers/KZTController.h"
#include "controllers/ScanChain.h"
#include "controllers/TroverController.h"
#include "controllers/TroverInterface.h"
#include "core/Errors.h"
#include "core/ObjectStreams.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/machine/processor/ManagementProcessor.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <stdexcept>

using namespace vex::test;

namespace {

// Buffers have exactly the promised size, so that the sanitizer sees the first byte beyond.
using Bytes = std::vector<unsigned char>;

// The two bytes serve as lengths in some operations and as offsets, values or indexes in others,
// so a buffer's size and the length passed with it come from the same field.
struct Arguments {
    unsigned char first;
    unsigned char second;
    std::string text;
};

void useMainChannel(TroverController& controller, const Arguments& arguments)
{
    // The first two buffers match the lengths passed to WriteRead, and either may be empty. The
    // request and the reply have a fixed 4096 bytes.
    Bytes read(arguments.first), written(arguments.second), half(128), request(4096), reply(4096);
    // Copies at most 4096 bytes and leaves the rest zero. The fifth byte is set afterwards, so the
    // input cannot change it.
    arguments.text.copy(reinterpret_cast<char*>(request.data()), request.size());
    request[4] = 0x99;
    controller.WriteRead(1, 0xA0, read.data(), written.data(), arguments.first, arguments.second);
    controller.Read128(1, 0xA0, arguments.first, half.data());
    controller.WriteByte(1, 0xA0, arguments.first, arguments.second);
    controller.SendSMIFCommand(reinterpret_cast<SMIFHDR*>(request.data()), reinterpret_cast<SMIFHDR*>(reply.data()));
    controller.ReadPicBytes(1, 0xA0, arguments.first, 2, 3);
}

void useDiagnosisChannel(TroverController& controller, const Arguments& arguments)
{
    Bytes read(arguments.first), written(arguments.second);
    std::string text = arguments.text, response;
    controller.LoginLogoutWithPassword(true, text, text);
    // The text is the key under which the processor's answers are stored, so this request finds
    // them.
    controller.SendXmlPassThrough(text, response);
    controller.PowerSupplyDiagnosisChannelOpen();
    controller.PowerSupplyDiagnosisWriteRead(1, 0xA0, read.data(), written.data(), arguments.first, arguments.second);
}

void useServices(TroverController&, const Arguments& arguments)
{
    hwxGetScanChainViaRmx();
    TroverInterface interface;
    interface.SetCLI_Configuration(arguments.first, arguments.second, 0, 0);
    interface.TestNetworkLoopback(arguments.first, arguments.second);
}

void useFans(TroverController&, const Arguments& arguments)
{
    // The size is the count passed to ReadTempSensorData, from none to 255.
    std::vector<FAN_TEMPERATURE> temperatures(arguments.first);
    std::vector<FAN_TACHOMETER> tachometers(24);
    FanClub club;
    club.ReadTempSensorData(temperatures.data(), arguments.first);
    club.ReadFanTachsData(tachometers.data());
    club.SetTemperature(arguments.second, static_cast<char>(arguments.first));
    club.SetFanPWMSpeed(arguments.second, arguments.first);
    club.PrintTempSensorValues(arguments.first);
    club.PrintFanTachDetails(arguments.second);
}

void readStored(TroverController& controller, const Arguments& arguments)
{
    fuzzMachine().writeFile("stream", arguments.text);
    KZTController kzt;
    ICHController ich;
    Persistent* const stored[] = {&controller, &kzt, &ich};
    iptstream in("stream");
    // The first byte picks which of the three objects reads the stream, whatever kind of object
    // the stream holds.
    stored[arguments.first % std::size(stored)]->ReadAndWrite(in, directionRead, 0);
    // Uses the controller with the state it may just have read. A malformed stream throws before
    // this point and skips both calls.
    controller.SetI2CBus(arguments.second);
    controller.ClearPut();
}

constexpr void (*kOperations[])(TroverController&, const Arguments&) = {useMainChannel, useDiagnosisChannel,
                                                                        useServices, useFans, readStored};

// Makes up to 15 statuses for one kind of call. Zero is listed twice and so is drawn more often
// than each of the others.
ManagementProcessor::Script takeScript(FuzzedDataProvider& input)
{
    ManagementProcessor::Script script(input.ConsumeIntegralInRange(0, 15));
    for (unsigned& status : script)
        status = input.PickValueInArray({0, 0, 9, 20, 21, 100});
    return script;
}

void distort(std::string& reply, FuzzedDataProvider& input)
{
    // The two changes are independent, so a reply can be resized, patched, both or neither.
    if (input.ConsumeBool())
        reply.resize(input.ConsumeIntegralInRange(0, 5000), 'x');
    if (input.ConsumeBool()) {
        const std::size_t offset = input.ConsumeIntegralInRange<std::size_t>(0, reply.size());
        const std::string bytes = input.ConsumeRandomLengthString(64);
        // The patch may reach past the end and lengthen the reply: five bytes at offset 8 of a
        // reply of 10 replace two and leave 13. An offset equal to the size, the largest that
        // replace accepts, appends.
        reply.replace(offset, bytes.size(), bytes);
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzMachine();
    FuzzedDataProvider input(data, size);
    const auto operation = input.PickValueInArray(kOperations);
    // The braces fix the order of evaluation, so the same input always gives the same two bytes
    // and text.
    const Arguments arguments{input.ConsumeIntegral<unsigned char>(), input.ConsumeIntegral<unsigned char>(),
                              input.ConsumeRandomLengthString()};

    ManagementProcessor processor;
    // This is the device that the operations on the main channel address.
    processor.devices[{1, 0xA0}].resize(256);
    processor.xmlAnswers[arguments.text] = {"first", "second"};
    // Draws from the rest of the input while the operation runs, so the provider must outlive
    // every use of the processor.
    processor.tamper = [&](std::string& reply) { distort(reply, input); };
    if (input.ConsumeBool())
        processor.claimedLength = input.ConsumeIntegral<std::size_t>();
    for (auto* script : {&processor.outcomes, &processor.sends, &processor.receives, &processor.creates})
        *script = takeScript(input);

    // Declared after the processor, so it is destroyed first, while the processor still exists.
    TroverController controller;
    try {
        operation(controller, arguments);
    } catch (const VexError&) {
    } catch (const std::domain_error&) {
    } catch (const std::runtime_error&) {
        // A domain_error is a logic_error and is accepted from any operation, as a VexError is.
        // Any other runtime_error may come only from reading a stored object.
        require(operation == readStored, "only a stream is malformed");
    }

    // These two operations are checked for leftover channels even when they ended with an
    // exception.
    if (operation == useMainChannel || operation == useFans) {
        controller.Close();
        require(processor.openChannels() == 0, "no channel is lost");
    }
    return 0;
}
