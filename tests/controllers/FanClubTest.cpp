#include "controllers/FanClub.h"
#include "base/ByteView.h"
#include "core/DataRepository.h"
#include "tests/controllers/Fixtures.h"
#include "tests/machine/health/HealthDriver.h"

using namespace testing;
using namespace vex::test;

namespace {

constexpr std::size_t kTemperatures = 32, kTachometers = 2080, kPwms = 7456;

// An entry whose unnamed bytes can be told from zeros.
std::string entry(const std::string& fields)
{
    return (std::string(16, '<') + bytesOf(fields) + std::string(16, '>')).substr(0, 32);
}

struct Fans {
    void store(std::size_t table, std::size_t index, const std::string& fields)
    {
        processor.fanMemory.replace(table + 32 * index, 32, entry(fields));
    }

    std::string stored(std::size_t table, std::size_t index) const
    {
        return processor.fanMemory.substr(table + 32 * index, 32);
    }

    /// The requests to the fan service since the last time: "r2 " reads address 2, "w1 " writes address 1.
    std::string takeAccesses()
    {
        std::string accesses;
        for (const std::string& request : std::exchange(processor.requests, {})) {
            if (request.size() > 8)
                accesses += strprintf("%c%d ", request[8] == 0x40 ? 'r' : 'w', vex::ByteView(request).dword(12));
        }
        return accesses;
    }

    bool isMonitoring() const { return processor.fanMemory[2] == 1; }

    ManagementProcessor processor;
    FanClub club;
};

TEST(FanClub, ReadsAndWritesTheServiceBytes)
{
    RUN_IN_OWN_PROCESS();
    unsigned char options = 7;
    EXPECT_FALSE(FanClub().GetOptionsByte(options));
    EXPECT_FALSE(FanClub().SetOptionsByte(1));

    Fans fans;
    EXPECT_TRUE(fans.club.SetOptionsByte(0x5A));
    EXPECT_EQ(unnumbered(fans.processor.requests.back()),
              bytesOf("1800 0000 4200 1000 42000000 0c000000 01000000 5a000000"));
    EXPECT_TRUE(fans.club.GetOptionsByte(options));
    EXPECT_EQ(unnumbered(fans.processor.requests.back()),
              bytesOf("1800 0000 4000 1000 40000000 0c000000 01000000 00000000"));
    EXPECT_EQ(options, 0x5A);

    // The length, the service and the count
    for (const auto& [offset, value] : {std::pair(0, 0), std::pair(6, 0x11), std::pair(12, 2)}) {
        fans.processor.tamper = [at = offset, wrong = value](std::string& reply) {
            reply[at] = static_cast<char>(wrong);
        };
        EXPECT_FALSE(fans.club.GetOptionsByte(options)) << offset;
        EXPECT_FALSE(fans.club.SetOptionsByte(1)) << offset;
    }

    // Neither the status request before it nor the exchange itself leaves a channel behind.
    fans.processor.receives = {9, 9};
    EXPECT_FALSE(fans.club.GetStatusByte(options));
    EXPECT_EQ(fans.processor.openChannels(), 0u);
}

TEST(FanClub, SwitchesTheMonitoringAndPollsForIt)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    EXPECT_TRUE(fans.club.StartRmxMonitoring());
    EXPECT_EQ(fans.takeAccesses(), "r2 ");

    fans.processor.outcomes = {0, 0, 1};
    EXPECT_TRUE(fans.club.StopRmxMonitoring());
    EXPECT_EQ(fans.takeAccesses(), "r2 w1 r2 r2 ");
    EXPECT_FALSE(fans.isMonitoring());

    fans.processor.obeysFanCommands = false;
    EXPECT_THAT(traceOf([&] { EXPECT_FALSE(fans.club.StartRmxMonitoring()); }), Contains("sleep 500ms").Times(8));
    EXPECT_EQ(fans.takeAccesses(), "r2 w1 " + repeated("r2 ", 8));

    bool found = true;
    EXPECT_TRUE(fans.club.PollForStatus(0x01, found));
    EXPECT_FALSE(found);
    fans.processor.outcomes = {0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(fans.club.PollForStatus(0x01, found));
}

TEST(FanClub, ReadsTheTables)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    fans.store(kPwms, 15, "50");
    fans.store(kTachometers, 23, "3412 00 00 7856");
    fans.store(kTemperatures, 9, "00 fe 00 28");
    fans.processor.fanMemory[2] = 2;

    std::vector<FAN_PWM> pwms(16);
    std::vector<FAN_TACHOMETER> tachometers(24);
    std::vector<FAN_TEMPERATURE> temperatures(10);
    EXPECT_TRUE(fans.club.ReadFanPWMData(pwms.data()));
    EXPECT_TRUE(fans.club.ReadFanTachsData(tachometers.data()));
    EXPECT_TRUE(fans.club.ReadTempSensorData(temperatures.data(), 10));
    EXPECT_EQ(fans.processor.requests.back().substr(16, 4), bytesOf("40010000"));
    EXPECT_EQ(fans.takeAccesses(), "r2 w1 r2 r7456 r2 r2080 r2 r32 ");
    EXPECT_EQ(pwms[15].cfg.pwm_out, 0x50);
    EXPECT_EQ(tachometers[23].tach_adjusted, 0x5678);
    EXPECT_EQ(temperatures[9].temp_offset, -2);
    EXPECT_TRUE(fans.club.ReadTempSensorData(nullptr, 64));

    // One byte is missing from the length, and then from the count.
    fans.store(kPwms, 15, "60");
    for (const auto& [offset, bytes] : {std::pair(0, "0f02"), std::pair(12, "ff01")}) {
        fans.processor.tamper = [at = offset, wrong = bytesOf(bytes)](std::string& reply) {
            if (reply.size() == 528)
                reply.replace(at, 2, wrong);
        };
        EXPECT_FALSE(fans.club.ReadFanPWMData(pwms.data()));
        EXPECT_EQ(pwms[15].cfg.pwm_out, 0x50);
    }
    EXPECT_FALSE(fans.club.ReadTempSensorData(nullptr, 16));
}

TEST(FanClub, HoldsAFanWithoutLosingItsOtherSettings)
{
    RUN_IN_OWN_PROCESS();
    const std::tuple<const char*, unsigned char, const char*> cases[] = {
        {"01 02 03 04 c8 01 00 00", 100, "01 02 03 04 c8 21 00 64"},
        {"01 02 03 04 c8 21 00 00", 255, "01 02 03 04 c8 21 00 c8"},
        {"01 02 03 04 c8 21 00 64", 0, "01 02 03 04 c8 01 00 00"},
        {"01 02 03 04 c8 01 00 64", 0, "01 02 03 04 c8 21 00 00"},
    };
    for (const auto& [before, speed, after] : cases) {
        Fans fans;
        fans.store(kPwms, 15, before);
        EXPECT_TRUE(fans.club.SetFanPWMSpeed(15, speed));
        EXPECT_EQ(unnumbered(fans.processor.requests.back()),
                  bytesOf("3400 0000 4200 1000 42000000 001f0000 20000000") + entry(after));
        EXPECT_EQ(fans.takeAccesses(), "r2 r7456 r2 w1 r2 w7936 ");
        EXPECT_FALSE(fans.isMonitoring());
    }
}

TEST(FanClub, OverridesATemperatureFromTheEntryAsItWasRead)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    fans.store(kTemperatures, 1, "2a fe 01 28 50 5a");
    fans.store(kTemperatures, 2, "2a 7f 01 28 50 5a");
    ASSERT_TRUE(fans.club.ReadTempSensorData(nullptr, 2));
    fans.takeAccesses();

    EXPECT_TRUE(fans.club.SetTemperatureOffset(1, -9));
    EXPECT_EQ(fans.stored(kTemperatures, 1), entry("2a f7 01 28 50 5a"));
    EXPECT_TRUE(fans.club.SetTemperature(1, 45));
    EXPECT_EQ(fans.stored(kTemperatures, 1), entry("2a 03 01 28 50 5a"));
    EXPECT_EQ(fans.takeAccesses(), "r2 w1 r2 w64 r2 w64 ");

    // An entry that was never read is read first. That holds for all entries of a copy.
    EXPECT_TRUE(fans.club.SetTemperature(2, 41));
    EXPECT_EQ(fans.stored(kTemperatures, 2), entry("2a 80 01 28 50 5a"));
    EXPECT_EQ(fans.takeAccesses(), "r2 w1 r2 r32 r2 w1 r2 w96 ");
    fans.processor.outcomes = {1};
    EXPECT_FALSE(FanClub(fans.club).SetTemperatureOffset(1, 0));
    EXPECT_EQ(fans.takeAccesses(), "r2 ");

    // A write that fails restarts the monitoring.
    fans.processor.outcomes = {0, 1};
    EXPECT_FALSE(fans.club.SetTemperatureOffset(1, 0));
    EXPECT_EQ(fans.takeAccesses(), "r2 w64 r2 w1 r2 ");
    EXPECT_TRUE(fans.isMonitoring());
}

TEST(FanClub, OnlyTemperaturesAndEntryWritesMindAChannelThatDoesNotClose)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    fans.processor.closes = ManagementProcessor::Script(100, 9);
    EXPECT_TRUE(fans.club.ReadFanPWMData(nullptr));
    EXPECT_FALSE(fans.club.ReadTempSensorData(nullptr, 1));
    EXPECT_FALSE(fans.club.SetFanPWMSpeed(0, 1));
    EXPECT_EQ(fans.takeAccesses(), "r2 r7456 r2 r32 r2 w1 r2 w7456 r2 w1 r2 ");
}

TEST(FanClub, RefusesWhatLiesBeyondItsTables)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    EXPECT_FALSE(fans.club.SetFanPWMSpeed(16, 1));
    EXPECT_FALSE(fans.club.SetTemperature(64, 1));
    EXPECT_FALSE(fans.club.SetTemperatureOffset(255, 1));
    for (const int count : {-1, 0, 65})
        EXPECT_FALSE(fans.club.ReadTempSensorData(nullptr, count));
    EXPECT_EQ(fans.processor.takeCalls(), "");

    EXPECT_THAT(debugOutputOf([&] { fans.club.PrintFanPWMDetails(16); }), EndsWith("\nFanPWM Detail: 16"));
    EXPECT_THAT(debugOutputOf([&] { fans.club.PrintFanTachValues(255); }),
                AllOf(HasSubstr("\nFanTachs      : 23\n"), Not(HasSubstr(": 24"))));
}

TEST(FanClub, DumpsItsTables)
{
    RUN_IN_OWN_PROCESS();
    Fans fans;
    fans.store(kPwms, 0, "01 02 03 04 05 06 07 08 09");
    fans.store(kTachometers, 1, "0001 02 03 0400 0500 06 07 08 09");
    fans.store(kTemperatures, 0, "c8 fe 03 f6 50 64 07 08 09 0a");
    ASSERT_TRUE(fans.club.ReadFanPWMData(nullptr) && fans.club.ReadFanTachsData(nullptr) &&
                fans.club.ReadTempSensorData(nullptr, 1));

    const std::string rule = '\n' + std::string(68, '-');
    EXPECT_EQ(debugOutputOf([&] { fans.club.PrintTempSensorValues(1); }),
              rule + "\nPrintTempSensorValues" + rule +
                  "\nSensor      :  0\nstatus      : 7\ntemperature : -10\ncaution     :  80\ncritical    : 100\n");
    EXPECT_THAT(debugOutputOf([&] { fans.club.PrintFanPWMValues(1); }),
                EndsWith("\nFanPWM        : 0\nstatus        : 6\nfanPWM        : 1\npwm_minimum   : 2"
                         "\npwm_maximum   : 3\n"));

    const auto unpadded = [&](void (FanClub::*print)(unsigned char), unsigned char index) {
        std::string output = debugOutputOf([&] { (fans.club.*print)(index); });
        std::erase(output, ' ');
        return output;
    };
    EXPECT_THAT(unpadded(&FanClub::PrintFanPWMDetails, 0),
                EndsWith("\nFanPWMDetail:0\npwm_out:1\npwm_minimum:2\npwm_maximum:3\npwm_hysteresis:4"
                         "\npwm_blowout_speed:5\npwm_status:6\nlock_speed:8\npct_blowout:9"));
    EXPECT_THAT(unpadded(&FanClub::PrintFanTachDetails, 1),
                EndsWith("\nFanTachsDetail:1\ntach_raw:256\ntach_hysteresis:2\ntach_adjusted:4\ntach_threshold:5"
                         "\ntach_status:6\ntach_associated_pwm:7\nlabel_name:8\nlabel_num:9"));
    EXPECT_THAT(unpadded(&FanClub::PrintTempSensorDetails, 0),
                EndsWith("\nSensorDetail:0\ntemp_raw:200\ntemp_offset:-2\ntemp_hysteresis:3\ntemp_adjusted:-10"
                         "\ntemp_caution:80\ntemp_critical:100\ntemp_status:7\ntemp_options:8\ntemp_post:9"
                         "\ntemp_throttle:10\n"));
}

TEST(FanClub, AsksTheHealthDriverWhatIsFitted)
{
    RUN_IN_OWN_PROCESS();
    HealthDriver driver;
    driver.setFans({{.present = true}, {.present = false}});
    driver.setTemperatures({{}, {.available = false}, {.valid = false}});

    FanClub club;
    EXPECT_EQ(club.GetNumberOfFanPWMs(), 2);
    EXPECT_EQ(club.GetNumberOfTempSensors(), 3);
    for (unsigned char index = 0; index < 3; ++index) {
        EXPECT_EQ(club.IsFanPWMValid(index), index == 0);
        EXPECT_EQ(club.IsTempSensorValid(index), index == 0);
    }
    EXPECT_THROW(club.IsTempSensorValid(3), std::out_of_range);

    setDataRepositoryProvider([]() -> DataRepository* { return nullptr; });
    EXPECT_EQ(club.GetNumberOfFanPWMs(), 0);
    EXPECT_FALSE(club.IsFanPWMValid(0));
    EXPECT_THROW(club.IsTempSensorValid(0), std::out_of_range);
}

} // namespace
