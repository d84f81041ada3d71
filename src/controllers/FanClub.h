// The tables by which the management processor controls the fans. The entries are its own records; what has no name
// here is written back as it was read.
#pragma once

#include "support/Export.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct FAN_TEMPERATURE {
    std::uint8_t reserved0[16];
    std::uint8_t temp_raw;
    std::int8_t temp_offset;
    std::uint8_t temp_hysteresis;
    std::int8_t temp_adjusted; ///< What the sensor reports
    std::int8_t temp_caution;
    std::int8_t temp_critical;
    std::uint8_t temp_status;
    std::uint8_t temp_options;
    std::uint8_t temp_post;
    std::uint8_t temp_throttle;
    std::uint8_t reserved1[6];
};

struct FAN_TACHOMETER {
    std::uint8_t reserved0[16];
    std::uint16_t tach_raw;
    std::uint8_t tach_hysteresis;
    std::uint8_t reserved1;
    std::uint16_t tach_adjusted;
    std::uint16_t tach_threshold;
    std::uint8_t tach_status;
    std::uint8_t tach_associated_pwm;
    std::uint8_t label_name;
    std::uint8_t label_num;
    std::uint8_t reserved2[4];
};

struct FAN_PWM {
    std::uint8_t reserved[16];
    struct {
        std::uint8_t pwm_out;
        std::uint8_t pwm_minimum;
        std::uint8_t pwm_maximum;
        std::uint8_t pwm_hysteresis;
        std::uint8_t pwm_blowout_speed;
        std::uint8_t pwm_status; ///< Bit 0x20 holds the fan at lock_speed.
        std::uint8_t reserved0;
        std::uint8_t lock_speed;
        std::uint8_t pct_blowout;
        std::uint8_t reserved1[7];
    } cfg;
};

static_assert(sizeof(FAN_TEMPERATURE) == 32 && offsetof(FAN_TEMPERATURE, temp_throttle) == 25);
static_assert(sizeof(FAN_TACHOMETER) == 32 && offsetof(FAN_TACHOMETER, tach_adjusted) == 20);
static_assert(sizeof(FAN_PWM) == 32 && offsetof(FAN_PWM, cfg.lock_speed) == 23);

/// Reads and overrides those tables, and keeps each as it last read it.
///
/// An operation answers false when it fails, and so for an index or count beyond its table. Each exchange takes over
/// 200 ms, and starting or stopping the monitoring up to 7 seconds. There is no lock: callers take turns, also across
/// processes.
class VEX_EXPORT FanClub {
public:
    FanClub();
    /// The copy starts with cleared tables.
    FanClub(const FanClub& other);
    FanClub& operator=(const FanClub& other) = default;
    virtual ~FanClub();

    /// 1 starts the monitoring, 2 stops it.
    bool SetCommandByte(unsigned char value);
    /// Bit 0x01: the monitoring runs. Bit 0x02: it is stopped.
    bool GetStatusByte(unsigned char& value);
    bool SetOptionsByte(unsigned char value);
    bool GetOptionsByte(unsigned char& value);

    bool StartRmxMonitoring();
    bool StopRmxMonitoring();
    /// Reads the status up to 8 times, until it has a bit of the mask. Answers whether the last read succeeded.
    bool PollForStatus(unsigned char mask, bool& found);

    /// These start the monitoring and read 16, 24 and `count` (1 to 64) entries, also into the array unless it is null.
    bool ReadFanPWMData(FAN_PWM* entries);
    bool ReadFanTachsData(FAN_TACHOMETER* entries);
    bool ReadTempSensorData(FAN_TEMPERATURE* entries, int count);

    // These change one entry as this object last read it, and read it first when it never has. They stop the
    // monitoring. After a success it STAYS STOPPED until StartRmxMonitoring or the next table read, and the object's
    // table still has the old entry.

    /// Holds a fan at a speed; 255 stands for its blow-out speed. Speed 0 toggles the hold: it frees a fan that was
    /// held when the table was read, but HOLDS ANY OTHER AT SPEED 0.
    bool SetFanPWMSpeed(unsigned char index, unsigned char speed);
    bool SetTemperatureOffset(unsigned char index, char offset);
    /// Sets the offset with which the sensor reports that temperature.
    bool SetTemperature(unsigned char index, char temperature);

    // These ask the health driver. Without it there are no fans and no sensors.

    int GetNumberOfFanPWMs();
    int GetNumberOfTempSensors();
    /// Always 0.
    int GetNumberOfFanTachs();
    bool IsFanPWMValid(unsigned char index);
    /// Throws std::out_of_range unless the index is below GetNumberOfTempSensors.
    bool IsTempSensorValid(unsigned char index);

    // These write the object's tables to the debug output: all fields of one entry, or a few of the first entries.

    void PrintFanPWMDetails(unsigned char index);
    void PrintFanPWMValues(unsigned char count);
    void PrintFanTachDetails(unsigned char index);
    void PrintFanTachValues(unsigned char count);
    void PrintTempSensorDetails(unsigned char index);
    void PrintTempSensorValues(unsigned char count);

private:
    bool SwitchMonitoring(unsigned char command, unsigned char statusBit);
    bool KnowsTemperature(unsigned char index);
    template <typename Entry>
    bool WriteEntry(std::uint32_t tableAddress, unsigned char index, const Entry& entry);

    std::array<FAN_TEMPERATURE, 64> m_temperatures{};
    std::array<FAN_TACHOMETER, 24> m_tachometers{};
    std::array<FAN_PWM, 16> m_pwms{};
    int m_temperaturesRead = 0;
    bool m_pwmsRead = false;
};
