#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace vex {

/// The window through which bytes from firmware, drivers and devices are read. It owns nothing and cannot be made
/// to read outside itself: a byte beyond its end reads as 0. Numbers are little-endian.
class ByteView {
public:
    constexpr ByteView() = default;
    constexpr ByteView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    ByteView(const void* data, std::size_t size) : m_bytes(static_cast<const std::uint8_t*>(data), size) {}
    explicit ByteView(std::string_view bytes) : ByteView(bytes.data(), bytes.size()) {}

    constexpr const std::uint8_t* data() const { return m_bytes.data(); }
    constexpr std::size_t size() const { return m_bytes.size(); }
    constexpr bool empty() const { return m_bytes.empty(); }
    constexpr auto begin() const { return m_bytes.begin(); }
    constexpr auto end() const { return m_bytes.end(); }

    /// Whether all `count` bytes from `offset` lie inside.
    constexpr bool covers(std::size_t offset, std::size_t count) const
    {
        return offset <= size() && count <= size() - offset;
    }

    constexpr std::uint8_t byte(std::size_t offset) const { return offset < size() ? m_bytes[offset] : 0; }
    constexpr std::uint16_t word(std::size_t offset) const { return number<std::uint16_t>(offset); }
    constexpr std::uint32_t dword(std::size_t offset) const { return number<std::uint32_t>(offset); }
    constexpr std::uint64_t qword(std::size_t offset) const { return number<std::uint64_t>(offset); }

    /// As much of the `count` bytes from `offset` as lies inside.
    constexpr ByteView slice(std::size_t offset, std::size_t count = SIZE_MAX) const
    {
        offset = std::min(offset, size());
        return m_bytes.subspan(offset, std::min(count, size() - offset));
    }

    /// All bytes as characters, zero bytes included.
    std::string_view characters() const { return {reinterpret_cast<const char*>(data()), size()}; }

    /// The text at `offset`. It ends at a zero byte, after `maxLength` characters or with the view.
    std::string_view text(std::size_t offset, std::size_t maxLength = SIZE_MAX) const
    {
        const std::string_view field = slice(offset, maxLength).characters();
        return field.substr(0, field.find('\0'));
    }

private:
    template <typename T>
    constexpr T number(std::size_t offset) const
    {
        const ByteView field = slice(offset, sizeof(T));
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < field.size(); ++i)
            value |= std::uint64_t{field.byte(i)} << (8 * i);
        return static_cast<T>(value);
    }

    std::span<const std::uint8_t> m_bytes;
};

} // namespace vex
