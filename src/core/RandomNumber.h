#pragma once

#include "support/Export.h"

#include <array>
#include <cstdint>

/// 0xFFFFFFFF: as a seed, it means the second that the local clock shows.
VEX_EXPORT extern const unsigned int RAND_FR_CLOCK;

/// Test patterns that can be repeated: one seed always gives one sequence. They are of no use for secrets.
///
/// This is the additive lagged Fibonacci generator with the lags 24 and 55. It is used by one thread at a time.
class VEX_EXPORT cRandomNumber {
public:
    explicit cRandomNumber(unsigned int seed);
    virtual ~cRandomNumber();

    /// Starts a sequence. There are 1760 of them: the seed counts modulo 1760, and GetSeed answers that remainder.
    virtual void SetSeed(unsigned int seed);
    virtual unsigned int GetSeed();

    virtual unsigned int GetRandomNumber();
    /// A number from 0 to `max`, both included. With 0 nothing is drawn.
    virtual unsigned int GetRandomNumber(unsigned int max);

    /// Two numbers, the first in the high half.
    virtual unsigned long long GetRandomNumberQword();
    virtual unsigned long long GetRandomNumberQword(unsigned long long max);

private:
    std::uint16_t m_j = 0;
    std::uint16_t m_k = 0;
    std::array<std::uint32_t, 55> m_state{};
    unsigned int m_seed = 0;
};
