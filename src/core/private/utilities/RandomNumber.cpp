#include "core/RandomNumber.h"

#include "machine/Machine.h"

#include <algorithm>
#include <bit>
#include <ctime>
#include <limits>

namespace {

using State = std::array<std::uint32_t, 55>;

// Stored seeds must go on giving their sequences, so neither this table nor the way it is turned may change.
constexpr State kSeedTable = {
    0x99353733, 0x01303454, 0x0F056788, 0x25CCE7A1, 0x335612BA, 0x29051643, 0x74048753, 0x61760547,
    0x89365876, 0x48967407, 0x112564E9, 0x36D730C6, 0x52B958A2, 0x0A41D10B, 0x13487393, 0x2D9287F9,
    0x14075C95, 0x43A6504A, 0x9982C57B, 0x86FF7455, 0x64584786, 0x54305283, 0x58904647, 0x72945614,
    0x90751493, 0x56149085, 0x7657F689, 0x53765845, 0x66234982, 0x43765934, 0x583F6095, 0x4A975B47,
    0x564C875E, 0x94407E45, 0x64298F54, 0x17569E12, 0x5A4C5645, 0x8A52E480, 0x4648C356, 0x3986B747,
    0x1476235E, 0x45CF5943, 0x07021975, 0x56438571, 0x05647587, 0x14D76B1C, 0x7C8B3644, 0x0454F396,
    0x2B3584A5, 0x983B26C0, 0x45ED7D54, 0x67D536D8, 0x4980A443, 0x6B70F077, 0x4E567568,
};

constexpr unsigned int kWordBits = 32;
constexpr unsigned int kStateBits = kSeedTable.size() * kWordBits;
constexpr std::uint16_t kShortLagIndex = 23;
constexpr std::uint16_t kLastIndex = kSeedTable.size() - 1;

unsigned int secondOfTheClock()
{
    const std::time_t now = vex::machine::calendarTime();
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<unsigned int>(local.tm_sec);
}

// Not quite a rotation: what comes in at the top is the last word's bit 1, not the bit 0 that drops out.
void shiftRight(State& state)
{
    std::uint32_t carry = state.back() >> 1 & 1;
    for (std::uint32_t& word : state) {
        const std::uint32_t dropped = word & 1;
        word = word >> 1 | carry << (kWordBits - 1);
        carry = dropped;
    }
}

std::uint16_t previousIndex(std::uint16_t index)
{
    return index == 0 ? kLastIndex : index - 1;
}

// Drawing again, unlike a remainder, leaves every result equally likely.
template <typename Number, typename Draw>
Number drawUpTo(Number max, Draw draw)
{
    if (max == 0)
        return 0;

    const Number mask = std::numeric_limits<Number>::max() >> std::countl_zero(max);
    for (;;) {
        if (const Number number = draw() & mask; number <= max)
            return number;
    }
}

} // namespace

const unsigned int RAND_FR_CLOCK = 0xFFFFFFFF;

cRandomNumber::cRandomNumber(unsigned int seed)
{
    cRandomNumber::SetSeed(seed);
}

cRandomNumber::~cRandomNumber() = default;

void cRandomNumber::SetSeed(unsigned int seed)
{
    m_seed = (seed == RAND_FR_CLOCK ? secondOfTheClock() : seed) % kStateBits;
    m_j = kShortLagIndex;
    m_k = kLastIndex;

    std::ranges::rotate_copy(kSeedTable, kSeedTable.end() - m_seed / kWordBits, m_state.begin());
    for (unsigned int pass = 0; pass < m_seed % kWordBits; ++pass)
        shiftRight(m_state);
}

unsigned int cRandomNumber::GetSeed()
{
    return m_seed;
}

unsigned int cRandomNumber::GetRandomNumber()
{
    const std::uint32_t number = m_state[m_k] += m_state[m_j];
    m_j = previousIndex(m_j);
    m_k = previousIndex(m_k);
    return number;
}

unsigned int cRandomNumber::GetRandomNumber(unsigned int max)
{
    return drawUpTo(max, [this] { return GetRandomNumber(); });
}

unsigned long long cRandomNumber::GetRandomNumberQword()
{
    const unsigned long long high = GetRandomNumber();
    return high << kWordBits | GetRandomNumber();
}

unsigned long long cRandomNumber::GetRandomNumberQword(unsigned long long max)
{
    return drawUpTo(max, [this] { return GetRandomNumberQword(); });
}
