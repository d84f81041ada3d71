// The tables of the fan service in the debug output. Each line begins with its line break.
#include "controllers/FanClub.h"

#include "core/DebugOutput.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDetailNameWidth = 20;
constexpr int kFanNameWidth = 14;
constexpr int kSensorNameWidth = 12;

struct Field {
    const char* name;
    int value;
    int digits = 0;
};

void printBanner(const char* function)
{
    const std::string rule(68, '-');
    dbgprintf("\n%s\n%s\n%s", rule.c_str(), function, rule.c_str());
}

void printFields(int nameWidth, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        dbgprintf("\n%-*s: %*d", nameWidth, field.name, field.digits, field.value);
}

template <typename Table, typename PrintEntry>
void printDetails(const char* function, const char* heading, const Table& table, int index, PrintEntry printEntry)
{
    printBanner(function);
    dbgprintf("\n%s Detail: %d", heading, index);
    if (index < std::ssize(table))
        printEntry(table[index]);
}

template <typename Table, typename PrintEntry>
void printValues(const char* function, const Table& table, int count, PrintEntry printEntry)
{
    printBanner(function);
    for (int index = 0; index < count && index < std::ssize(table); ++index)
        printEntry(index, table[index]);
    dbgprintf("\n");
}

} // namespace

#define FIELD(entry, name) Field({#name, (entry).name})

void FanClub::PrintFanPWMDetails(unsigned char index)
{
    printDetails(__func__, "FanPWM", m_pwms, index, [](const FAN_PWM& pwm) {
        printFields(kDetailNameWidth,
                    {FIELD(pwm.cfg, pwm_out), FIELD(pwm.cfg, pwm_minimum), FIELD(pwm.cfg, pwm_maximum),
                     FIELD(pwm.cfg, pwm_hysteresis), FIELD(pwm.cfg, pwm_blowout_speed), FIELD(pwm.cfg, pwm_status),
                     FIELD(pwm.cfg, lock_speed), FIELD(pwm.cfg, pct_blowout)});
    });
}

void FanClub::PrintFanPWMValues(unsigned char count)
{
    printValues(__func__, m_pwms, count, [](int index, const FAN_PWM& pwm) {
        printFields(kFanNameWidth, {{"FanPWM", index},
                                    {"status", pwm.cfg.pwm_status},
                                    {"fanPWM", pwm.cfg.pwm_out},
                                    FIELD(pwm.cfg, pwm_minimum),
                                    FIELD(pwm.cfg, pwm_maximum)});
    });
}

void FanClub::PrintFanTachDetails(unsigned char index)
{
    printDetails(__func__, "FanTachs", m_tachometers, index, [](const FAN_TACHOMETER& tach) {
        printFields(kDetailNameWidth,
                    {FIELD(tach, tach_raw), FIELD(tach, tach_hysteresis), FIELD(tach, tach_adjusted),
                     FIELD(tach, tach_threshold), FIELD(tach, tach_status), FIELD(tach, tach_associated_pwm),
                     FIELD(tach, label_name), FIELD(tach, label_num)});
    });
}

void FanClub::PrintFanTachValues(unsigned char count)
{
    printValues(__func__, m_tachometers, count, [](int index, const FAN_TACHOMETER& tach) {
        printFields(kFanNameWidth, {{"FanTachs", index},
                                    FIELD(tach, tach_raw),
                                    FIELD(tach, tach_hysteresis),
                                    FIELD(tach, tach_adjusted),
                                    FIELD(tach, tach_threshold),
                                    FIELD(tach, tach_status)});
    });
}

void FanClub::PrintTempSensorDetails(unsigned char index)
{
    printDetails(__func__, "Sensor", m_temperatures, index, [](const FAN_TEMPERATURE& temp) {
        printFields(kDetailNameWidth, {FIELD(temp, temp_raw), FIELD(temp, temp_offset), FIELD(temp, temp_hysteresis),
                                       FIELD(temp, temp_adjusted), FIELD(temp, temp_caution),
                                       FIELD(temp, temp_critical), FIELD(temp, temp_status), FIELD(temp, temp_options),
                                       FIELD(temp, temp_post), FIELD(temp, temp_throttle)});
    });
    dbgprintf("\n");
}

void FanClub::PrintTempSensorValues(unsigned char count)
{
    printValues(__func__, m_temperatures, count, [](int index, const FAN_TEMPERATURE& temp) {
        printFields(kSensorNameWidth, {{"Sensor", index, 2},
                                       {"status", temp.temp_status, 1},
                                       {"temperature", temp.temp_adjusted, 3},
                                       {"caution", temp.temp_caution, 3},
                                       {"critical", temp.temp_critical, 3}});
    });
}
