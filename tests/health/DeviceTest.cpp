// From requests to the blocks that the driver gets. Requests are spelt as bytes, as a client of its own makes them.
#include "tests/health/HealthTest.h"

#include "health/RomVariables.h"

#include <cstring>

namespace vex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Devices : public HealthTest {
protected:
    /// Leaves the reply in `request`.
    bool submit(DeviceType type, const std::string& bytes, int* actualSize = nullptr)
    {
        std::memcpy(&request, padded(bytes, sizeof request).data(), sizeof request);
        OsDevice* device = facade.openDevice(type);
        const bool succeeded = device->submitIoctl(&request, actualSize);
        facade.closeDevice(device);
        return succeeded;
    }

    std::string replyBytes(std::size_t offset, std::size_t count) const
    {
        return {reinterpret_cast<const char*>(&request) + offset, count};
    }

    static std::string variableRequest(const char* operation, int* length)
    {
        return bytesOf("02000000") + bytesOf(operation) + bytesOf("000000 00000000") +
               std::string(reinterpret_cast<const char*>(&length), sizeof length) + std::string(8, '\0') + "VNHSTS";
    }

    _DRIVER_REQUEST request{};
};

TEST_F(Devices, OpenOnlyForKnownTypesAndWillingNodes)
{
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(facade.openDevice(DeviceType{4}), nullptr); }), "");
    EXPECT_EQ(facade.openDevice(DeviceType{-1}), nullptr);
    facade.closeDevice(nullptr);

    driver.nodesOpen = false;
    EXPECT_EQ(facade.openDevice(DeviceType::Rom), nullptr);
    EXPECT_THROW(LinuxOsDevice("/dev/vnthealth/cdt"), int);
}

TEST_F(Devices, AClosedOneRefusesRequests)
{
    LinuxOsDevice device("/dev/vnthealth/cevt");
    device.closeDev();
    device.closeDev();
    EXPECT_FALSE(device.submitIoctl(&request, nullptr));
}

TEST_F(Devices, SomeRequestsNeverReachTheDriver)
{
    for (const char* bytes : {"06", "07", "08", "09", "04000000 05"})
        EXPECT_FALSE(submit(DeviceType::DataTables, bytesOf(bytes))) << bytes;
    EXPECT_FALSE(submit(DeviceType::EventLog, bytesOf("00000000 03000000 01000000 0101"))) << "257 bytes";

    int fits = 4, negative = -1, tooLong = 257, actual = 0;
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("03", &fits), &actual));
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("01", nullptr), &actual));
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("01", &negative), &actual));
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("02", &negative)));
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("02", &tooLong)));
    EXPECT_THAT(driver.calls, IsEmpty());

    driver.variables["VNHSTS"] = "on";
    EXPECT_FALSE(submit(DeviceType::Rom, variableRequest("01", &fits), nullptr)) << "no place for the size";
}

TEST_F(Devices, LogRequestsBecomeLogBlocks)
{
    driver.log[7] = bytesOf("0800 07000000 aabb");
    EXPECT_TRUE(submit(DeviceType::EventLog, bytesOf("00000000 01000000 05000000 0001")));
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(bytesOf("12010000 02000000 00000000 05000000 0001"), 312)));
    EXPECT_EQ(replyBytes(12, 9), bytesOf("0800 07000000 aabb 00"));

    driver.claimedLogSize = 0x12345;
    EXPECT_TRUE(submit(DeviceType::EventLog, bytesOf("00000000 07000000")));
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(bytesOf("12000000 07000000"), 56)));
    EXPECT_EQ(replyBytes(12, 4), bytesOf("4523 0000"));

    EXPECT_FALSE(submit(DeviceType::EventLog, bytesOf("00000000 04000000 00000000 0300 ee ff")));
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(bytesOf("15000000 00000000 00000000 00000000 0300 ee"), 59)));
}

TEST_F(Devices, AGetOfMoreThanTheDriversBlockClearsTheRestOfWhatWasAsked)
{
    driver.variables["VNHSTS"] = std::string(300, 'x');
    int wanted = 260, actual = 0;
    EXPECT_TRUE(submit(DeviceType::Rom, padded(variableRequest("01", &wanted), 44) + std::string(262, '.'), &actual));
    EXPECT_EQ(replyBytes(44, 262), padded(std::string(256, 'x'), 260) + "..");
}

TEST_F(Devices, I2cRequestsBecomeTransferBlocks)
{
    driver.onI2c = [](const HealthDriver::I2cTransfer&) { return 0x5A; };

    const std::string read =
        bytesOf("05000000 00000000 02000000 03000000 a1000000 10000000 77 ffffffff ffffffff 07000000");
    EXPECT_TRUE(submit(DeviceType::DataTables, read));
    EXPECT_EQ(replyBytes(24, 1), "\x5A");
    EXPECT_TRUE(submit(DeviceType::DataTables,
                       bytesOf("05000000 01000000 24000000 f5000000 a0010000 ffffffff 77 ff000000 06000000 ffffffff")));
    EXPECT_EQ(replyBytes(24, 1), "\x77");
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(bytesOf("b90b 0100 00000000 09 32 a1 10 00 ffff07"), 1024),
                                          padded(bytesOf("b90b 0000 00000000 06 54 a0 ff 77 ff06ff"), 1024)));
    EXPECT_EQ(driver.i2cTransfers.at(1), (HealthDriver::I2cTransfer{false, 4, 5, 0xA0, -1, 0x77, 255, 6, -1}));

    driver.refuseEverything();
    EXPECT_FALSE(submit(DeviceType::DataTables, read));
    EXPECT_EQ(replyBytes(24, 1), bytesOf("00"));
}

class Variables : public HealthTest {
protected:
    bool get(std::string name, int wanted)
    {
        buffer.assign(static_cast<std::size_t>(std::max(wanted, 0)), '.');
        length = wanted;
        return getEv(name.data(), buffer.data(), &length);
    }

    bool set(std::string name, std::string value)
    {
        length = static_cast<int>(value.size());
        return setEv(name.data(), value.data(), &length);
    }

    std::string buffer;
    int length = 0;
};

TEST_F(Variables, AGetCopiesWhatWasAskedAndTellsTheFullSize)
{
    driver.variables["VNSBKT"] = "abc";
    EXPECT_THAT(debugOutputOf([&] { EXPECT_TRUE(get("VNSBKT", 5)); }),
                HasSubstr("In submitEvRequest() \nrequestedsize=5\nIn GetEV request\n"
                          "Before the ioctl() call getting VNSBKT EV content, datalength = 256\n"
                          "After the ioctl() call datalength = 3\n*actualSize = 3 , requestedsize=5\n"));
    EXPECT_EQ(buffer, padded("abc", 5));
    EXPECT_EQ(length, 3);
    EXPECT_THAT(takeBlocks(), ElementsAre(padded(padded("VNSBKT", 260) + bytesOf("00010000"), 520)));
    EXPECT_TRUE(get("VNSBKT", 3));
    EXPECT_FALSE(theMachine().hasFile("EVactualsize.txt"));

    const ScopedVariable zone("TZ", "XXX-1");
    EXPECT_TRUE(get("VNSBKT", 1));
    EXPECT_EQ(buffer, "a");
    EXPECT_EQ(length, 3);
    EXPECT_EQ(theMachine().readFile("EVactualsize.txt"),
              "The EV name = VNSBKT, Actual Size = 3, Requested Size = 1 at: Tue Nov 14 23:13:20 2023\n\n");
}

TEST_F(Variables, AGetBeyondTheDriversBlockIsFilledWithZeros)
{
    driver.variables["LONG"] = std::string(300, 'x');
    EXPECT_TRUE(get("LONG", 1000));
    EXPECT_EQ(buffer, padded(std::string(256, 'x'), 1000));
    EXPECT_EQ(length, 300);
}

TEST_F(Variables, AFailedGetLeavesBufferAndLengthAlone)
{
    EXPECT_FALSE(get("MISSING", 4));
    EXPECT_EQ(buffer, "....");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(getEv(buffer.data(), buffer.data(), nullptr)); }),
              "pointer length is NULL, return false status\n");
}

TEST_F(Variables, ASetReplacesOnlyAVariableThatExists)
{
    driver.variables = {{"EMPTY", ""}, {"VNHDON", "old"}};
    EXPECT_FALSE(set("MISSING", "new"));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(set("EMPTY", ""));
    EXPECT_EQ(takeBlocks().size(), 2u) << "only the two probes";

    EXPECT_TRUE(set("VNHDON", std::string(256, 'n')));
    EXPECT_EQ(length, 256);
    EXPECT_EQ(takeBlocks().at(1), padded("VNHDON", 260) + bytesOf("00010000") + std::string(256, 'n'));

    EXPECT_TRUE(set("VNHDON", ""));
    EXPECT_EQ(driver.variables.at("VNHDON"), "");

    driver.intercept = [](unsigned long code, std::uint8_t*) { return code == 2 ? std::optional(1) : std::nullopt; };
    EXPECT_FALSE(set("VNHDON", "new"));
    EXPECT_EQ(length, 3);
}

TEST_F(Variables, WhatDoesNotFitIsNotSent)
{
    const std::string sixteen = "ABCDEFGHIJKLMNOP";
    driver.variables[sixteen] = "old";
    EXPECT_FALSE(get(sixteen + 'Q', 4));
    EXPECT_FALSE(set(sixteen + 'Q', "new"));
    EXPECT_FALSE(get(sixteen, -1));
    EXPECT_FALSE(set(sixteen, std::string(257, 'n')));
    std::string name = sixteen;
    length = -1;
    EXPECT_FALSE(setEv(name.data(), name.data(), &length));
    EXPECT_FALSE(setEv(name.data(), name.data(), nullptr));
    EXPECT_THAT(driver.calls, IsEmpty());

    EXPECT_TRUE(set(sixteen, "new"));
    EXPECT_THAT(driver.variables, ElementsAre(std::pair(sixteen, "new")));
}

} // namespace
} // namespace vex::test
