#include "vm/osi/SerialPort.h"
#include "core/Errors.h"
#include "tests/machine/TestBed.h"
#include "tests/vm/osi/RefusedCall.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace std::literals;

namespace vex::test {
namespace {

using testing::ElementsAre;

std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VexError& error) {
        return error.GetCaption();
    } catch (const int code) {
        return std::to_string(code);
    }
    return "no failure";
}

/// Port 1 is a pseudo-terminal, and the test holds its other end.
struct Terminal : testing::Test {
    Terminal()
    {
        unlockpt(peer.get());
        std::filesystem::create_symlink(ptsname(peer.get()), theMachine().pathOf("/dev/ttyS1"));
    }

    termios settings() const
    {
        termios result{};
        EXPECT_EQ(tcgetattr(peer.get(), &result), 0);
        return result;
    }

    char received() const
    {
        pollfd watched{peer.get(), POLLIN, 0};
        char c = 0;
        EXPECT_TRUE(poll(&watched, 1, 10'000) == 1 && read(peer.get(), &c, 1) == 1);
        return c;
    }

    const FileDescriptor peer{posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)};
    SerialPortLinux port{1};
};

TEST_F(Terminal, CarriesEveryByteUnchangedBothWays)
{
    EXPECT_EQ(debugOutputOf([&] { port.Open(); }), "ok.\n");
    port.Open();
    port.SetWaitForTransmit(true);
    for (int value = 0; value <= 0xFF; ++value) {
        ASSERT_TRUE(peer.writeAll(std::string(1, static_cast<char>(value))));
        ASSERT_EQ(port.ReadByte(), value);
        port.WriteByte(0xFF - value);
        ASSERT_EQ(received(), static_cast<char>(0xFF - value));
    }
    EXPECT_EQ(failureOf([&] { port.ReadByte(); }), "Unable to read serial port");
    port.Close();
    EXPECT_EQ(theMachine().readFile("debug1.txt"), "opening 1 /dev/ttyS1..\n");
}

TEST_F(Terminal, StartsAt9600AndChangesNothingButTheRate)
{
    port.Open();
    termios twoStopBits = settings();
    EXPECT_EQ(twoStopBits.c_cflag, 0x8BDU);
    EXPECT_EQ(twoStopBits.c_iflag, tcflag_t{IGNBRK});
    twoStopBits.c_cflag |= CSTOPB | PARODD;
    ASSERT_EQ(tcsetattr(peer.get(), TCSANOW, &twoStopBits), 0);

    port.SetBaud(460800);
    EXPECT_EQ(failureOf([&] { port.SetBaud(14400); }), "-1");
    EXPECT_EQ(settings().c_cflag, tcflag_t{B460800 | CS8 | CSTOPB | CREAD | CLOCAL});
    port.Close();
    EXPECT_EQ(failureOf([&] { port.SetBaud(9600); }), "-1");
    EXPECT_EQ(theMachine().readFile("debug1.txt"), "opening 1 /dev/ttyS1..\nSetBaud 1 460800\nSetBaud 1 14400\n");
}

TEST_F(Terminal, WaitsASecondForAByteUnlessItIsClosed)
{
    theMachine().addDevice<DeviceModel>("/dev/ttyS1");
    const auto failToRead = [&] { EXPECT_EQ(failureOf([&] { port.ReadByte(); }), "Unable to read serial port"); };
    port.Open();
    EXPECT_THAT(traceOf(failToRead), ElementsAre("wait /dev/ttyS1 1000ms"));
    port.Close();
    EXPECT_THAT(traceOf(failToRead), ElementsAre());
    EXPECT_EQ(failureOf([&] { port.WriteByte(0); }), "-1");
}

TEST_F(Terminal, OpensAgainAfterAFailedClose)
{
    // A new descriptor is the lowest that is free.
    const int descriptor = FileDescriptor(dup(peer.get())).get();
    port.Open();
    ASSERT_EQ(close(descriptor), 0);
    EXPECT_EQ(failureOf([&] { port.Close(); }), "-1");

    port.Open();
    port.WriteByte('x');
    EXPECT_EQ(received(), 'x');
    port.Close();
}

TEST_F(Terminal, StaysClosedWhenItsSettingsAreRefused)
{
    const std::size_t descriptors = openDescriptorCount();
    runWith({SYS_ioctl, TCSETS, EIO}, [&] { EXPECT_EQ(failureOf([&] { port.Open(); }), "Open Error"); });
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(failureOf([&] { port.WriteByte(0); }), "-1");
}

TEST_F(Terminal, WaitsForTheTransmitterOnlyOnRequestAndNotForEver)
{
    port.Open();
    runWith({SYS_ioctl, TCSBRK, EINTR}, [&] {
        EXPECT_EQ(failureOf([&] { port.WriteByte(0); }), "no failure");
        port.SetWaitForTransmit(true);
        EXPECT_EQ(failureOf([&] { port.WriteByte(0); }), "-1");
    });
    port.Close();
}

TEST(SerialPort, StaysClosedWhenThereIsNoTerminal)
{
    SerialPortLinux port;
    EXPECT_EQ(failureOf([&] { port.Open(); }), "Open Error");

    theMachine().writeFile("/dev/ttyS0", "a plain file");
    const std::size_t descriptors = openDescriptorCount();
    EXPECT_EQ(failureOf([&] { port.Open(); }), "Open Error");
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(failureOf([&] { port.ReadByte(); }), "Unable to read serial port");
}

TEST(Uart, SetsARateThroughTheDivisorLatch)
{
    SerialPortLinux port(1, 0x3F8);
    port.FillDeviceInfo(9, 0x2F8);
    EXPECT_EQ(port.PortNumber(), 1);
    EXPECT_THAT(traceOf([&] { port.RawSetBaud(600); }),
                ElementsAre("out8 2f9 0", "out8 2fb 80", "out8 2f8 c0", "out8 2f9 0", "out8 2fb 3", "out8 2fc b"));
    EXPECT_THAT(traceOf([&] { EXPECT_EQ(failureOf([&] { port.RawSetBaud(300); }), "-1"); }), ElementsAre());
}

TEST(Uart, SwitchesTheLoopbackAlone)
{
    const auto& control = theMachine().addPorts<PortLatch>(0x2FC, 1, 0x0B);
    SerialPortLinux port(1, 0x2F8);
    port.EnableInternalLoopback(true);
    EXPECT_EQ(control.value, 0x1BU);
    port.EnableInternalLoopback(false);
    EXPECT_EQ(control.value, 0x0BU);

    theMachine().setPrivilege(SimulatedMachine::Privilege::User);
    EXPECT_EQ(failureOf([&] { port.EnableInternalLoopback(true); }), "Internal diagnostic error");
}

TEST(Uart, PollsTheLineStatusForASecond)
{
    const auto& data = theMachine().addPorts<PortLatch>(0x2F8, 1, 0x55);
    auto& status = theMachine().addPorts<PortLatch>(0x2FD, 1, 0x61);
    theMachine().setPortAccessTime(100ms);
    SerialPortLinux port(1, 0x2F8);
    const auto pollsOf = [](const std::function<void()>& action) {
        return traceOf([&] { EXPECT_EQ(failureOf(action), "-1"); }).size();
    };

    EXPECT_EQ(pollsOf([&] { port.RawWriteByte(0xAA); }), 10U);
    EXPECT_EQ(port.RawReadByte(), 0x55);

    status.value = 0x60;
    // Eleven from 0 to 1000 ms, and the last look.
    EXPECT_EQ(pollsOf([&] { port.RawReadByte(); }), 12U);
    port.RawWriteByte(0xAA);
    EXPECT_EQ(data.value, 0xAAU);
}

} // namespace
} // namespace vex::test
