// From a raw reading x to the sensor's unit: L((M * x + B * 10^K1) * 10^K2).
#include "ipmi/IpmiSensorInfo.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

static_assert(sizeof(IPMI_FULL_SENSOR_RECORD) == 59);
static_assert(offsetof(IPMI_FULL_SENSOR_RECORD, sensorType) == 7);
static_assert(offsetof(IPMI_FULL_SENSOR_RECORD, units) == 15);
static_assert(offsetof(IPMI_FULL_SENSOR_RECORD, exponents) == 24);

enum ReadingFormat { kUnsigned, kOnesComplement, kTwosComplement, kNotNumeric };

/// L, by its code. Any other code leaves the value as it is.
constexpr double (*kLinearizations[])(double) = {
    [](double y) { return y; },
    [](double y) { return std::log(y); },
    [](double y) { return std::log10(y); },
    [](double y) { return std::log(y) / std::numbers::ln2; },
    [](double y) { return std::exp(y); },
    [](double y) { return std::pow(10.0, y); },
    [](double y) { return std::pow(2.0, y); },
    [](double y) { return 1 / y; },
    [](double y) { return y * y; },
    [](double y) { return y * y * y; },
    [](double y) { return std::sqrt(y); },
    [](double y) { return std::cbrt(y); },
};

constexpr int twosComplement(int value, int bits)
{
    return value < (1 << (bits - 1)) ? value : value - (1 << bits);
}

constexpr int factor(std::uint8_t low, std::uint8_t high)
{
    return twosComplement((high >> 6) << 8 | low, 10);
}

} // namespace

double IpmiSensorInfo::GetConvertedSensorReading(IPMI_FULL_SENSOR_RECORD* body, unsigned char raw)
{
    const int format = body->units >> 6;
    if (format == kNotNumeric)
        return 0.0;
    int x = format == kUnsigned ? raw : twosComplement(raw, 8);
    if (format == kOnesComplement && x < 0)
        ++x;

    const int m = factor(body->mLow, body->mHigh);
    const int b = factor(body->bLow, body->bHigh);
    const int k1 = twosComplement(body->exponents & 0x0F, 4);
    const int k2 = twosComplement(body->exponents >> 4, 4);
    const double y = (m * x + b * std::pow(10.0, k1)) * std::pow(10.0, k2);

    const std::size_t linearization = body->linearization & 0x7F;
    return linearization < std::size(kLinearizations) ? kLinearizations[linearization](y) : y;
}
