#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vex {

/// Adds a repeating key to the bytes of a file, and takes it away again.
class Scrambler {
public:
    /// The scrambler for a file that is or is not scrambled; the latter changes nothing. Without a valid key for the
    /// former it writes a debug line and answers nothing.
    static std::optional<Scrambler> forFile(bool scrambled);

    void scramble(std::span<char> bytes) const { addKey(bytes, 1); }
    void unscramble(std::span<char> bytes) const { addKey(bytes, -1); }

private:
    void addKey(std::span<char> bytes, int sign) const;

    std::vector<std::uint8_t> m_key;
};

} // namespace vex
