#include "controllers/HealthController.h"
#include "controllers/ICHController.h"
#include "controllers/KZTController.h"
#include "controllers/TroverController.h"
#include "controllers/UnimplementedControllers.h"
#include "core/ObjectStreams.h"
#include "tests/controllers/PortModels.h"

using namespace testing;
using namespace vex::test;

namespace {

const std::string kEmptyText(8, '\0');

XmlObject describe(const std::string& method)
{
    storePciSummary();
    return XmlObject("<APPARATUS pciid='id' bus='3F' register='5C' bus0='01' bus7='80' slave='NO' isolate='yes' "
                     "method='" +
                     method + "'/>");
}

std::string bodyOf(Persistent&& object)
{
    {
        optstream out("body");
        object.ReadAndWrite(out, directionWrite, 0);
    }
    return theMachine().readFile("body");
}

template <typename Controller>
Controller fromBody(const std::string& body)
{
    theMachine().writeFile("body", body);
    iptstream in("body");
    Controller controller;
    controller.ReadAndWrite(in, directionRead, 0);
    return controller;
}

// Every field has a value of its own.
const std::string kKztBody = [] {
    std::string body;
    for (char letter = 'a'; letter < 'a' + 16; ++letter)
        body += bytesOf("0100000000000000") + letter;
    return body + bytesOf("00e8 11 5c 03 2122232425262728 31323334 01 00 02 7e");
}();

const std::string kIchBody = bytesOf("01 1f000000 02000000 00000000 0007000000000000 0007000000000000 0207000000000000"
                                     "0307000000000000 0407000000000000 0507000000000000 0607000000000000 00e8");

std::string troverBody(const std::string& wiring, const std::string& fillers = std::string(6, '\0'))
{
    const auto buffer = [&](int index) {
        return index < 2 ? bytesOf("0018000000000000") + std::string(6144, fillers[index])
                         : bytesOf("0010000000000000") + std::string(4096, fillers[index]);
    };
    return fillers.substr(0, 2) + buffer(0) + buffer(1) + buffer(2) + fillers.substr(2, 2) +
           bytesOf("0200000000000000") + "id" + kEmptyText + bytesOf(wiring) + buffer(3) + buffer(4) + buffer(5);
}

TEST(ControllerStreams, HoldWhatTheDescriptionSaid)
{
    const std::tuple<const char*, const char*, const char*> methods[] = {
        {"Scan Chain", "01", "01"}, {"gpio", "02", "02"}, {"NONE", "02", "03"}};
    for (const auto& [method, kztCode, troverCode] : methods) {
        XmlObject description = describe(method);
        EXPECT_EQ(bodyOf(KZTController(description)),
                  repeated(kEmptyText, 4) + bytesOf("0200000000000000") + "id" + repeated(kEmptyText, 11) +
                      bytesOf(strprintf("00e8 00 5c 03 0100000000000080 00000000 01 00 %s 7e", kztCode)));
        EXPECT_EQ(bodyOf(TroverController(description)),
                  troverBody(strprintf("00e8 5c 03 0100000000000080 01 00 %s 7e", troverCode)));
    }
}

TEST(ControllerStreams, EveryControllerSurvivesThemAndCopying)
{
    const auto check = [](auto controller, const char* name, const std::string& body) {
        SCOPED_TRACE(name);
        using Controller = decltype(controller);
        controller = fromBody<Controller>(body);
        optstream("stream") << &controller;
        Persistent* created = nullptr;
        iptstream("stream") >> created;
        const std::unique_ptr<Persistent> read(created), copy(read->CreateCopy());
        EXPECT_STREQ(read->GetRealClassName(), name);

        Controller target;
        const XmlObject stranger;
        target.CopyFromPointer(copy.get());
        target.CopyFromPointer(&stranger);
        target.CopyFromPointer(&target);
        EXPECT_EQ(bodyOf(std::move(target)), body);
    };
    check(KZTController(), "KZTController", kKztBody);
    check(ICHController(), "ICHController", kIchBody);
    check(TroverController(), "TroverController", troverBody("00e8 5c 03 2122232425262728 00 01 03 7e", "abcdef"));
    check(HealthController(), "HealthController", "");
    check(CSBController(), "CSBController", "");
    check(HaldenController(), "HaldenController", "");
}

TEST(ControllerStreams, AStoredSmbusHostIsNotSearchedForAgain)
{
    RUN_IN_OWN_PROCESS();
    theMachine().writeFile("pcisummary.xml", "<malformed");
    const PciFunction bridge = addPciFunction("02:1f.0", {.vendor = 0x8086, .device = 0x24D0});
    theMachine().addPorts<SmbusHost>(0x700, 8).eeprom[7] = 0x99;

    auto controller = fromBody<ICHController>(kIchBody);
    EXPECT_EQ(controller.ReadByte(0, 0xA0, 7), 0x99);
    EXPECT_EQ(controller.GetIOBase(), 0xE800);
    EXPECT_EQ(bridge.byte(0xF2), 0x09);
}

TEST(ControllerStreams, AStoredBufferMustFit)
{
    const std::string body = troverBody("00e8 5c 03 2122232425262728 00 01 03 7e");
    const std::string head = body.substr(0, body.size() - 4096 - 8);
    EXPECT_THROW(fromBody<TroverController>(head + bytesOf("0110000000000000") + std::string(4097, 'x')),
                 std::runtime_error);
    EXPECT_EQ(bodyOf(fromBody<TroverController>(head + kEmptyText)), body);
}

} // namespace
