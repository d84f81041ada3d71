#include "core/private/xml/Scrambling.h"

#include "base/Settings.h"
#include "core/DebugOutput.h"
#include "core/XmlObject.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vex {
namespace {

constexpr char kKeySetting[] = "VEX_SCRAMBLE_KEY";
constexpr std::size_t kKeyLength = 67;
constexpr char kNoKey[] = "VEX_SCRAMBLE_KEY must hold 67 non-zero bytes as 134 hexadecimal digits";

int changeText(char* text, void (Scrambler::*change)(std::span<char>) const)
{
    const std::optional<Scrambler> scrambler = Scrambler::forFile(true);
    if (!scrambler)
        throw std::runtime_error(kNoKey);

    const std::size_t length = text ? std::strlen(text) : 0;
    (*scrambler.*change)({text, length});
    return static_cast<int>(length);
}

} // namespace

std::optional<Scrambler> Scrambler::forFile(bool scrambled)
{
    Scrambler scrambler;
    if (!scrambled)
        return scrambler;

    const auto key = readHexSetting(kKeySetting, kKeyLength);
    if (!key || std::count(key->begin(), key->end(), 0) > 0) {
        dbgprintf("%s\n", kNoKey);
        return std::nullopt;
    }
    scrambler.m_key = *key;
    return scrambler;
}

void Scrambler::addKey(std::span<char> bytes, int sign) const
{
    if (m_key.empty())
        return;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] + sign * m_key[i % kKeyLength]);
}

} // namespace vex

int XmlObject::encrypt(char* text)
{
    return vex::changeText(text, &vex::Scrambler::scramble);
}

int XmlObject::decrypt(char* text)
{
    return vex::changeText(text, &vex::Scrambler::unscramble);
}
