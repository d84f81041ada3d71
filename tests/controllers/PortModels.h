// The two I2C hosts that are driven through ports, each with one EEPROM at address 0xA0.
#pragma once

#include "tests/controllers/Fixtures.h"

#include <deque>

namespace vex::test {

/// The 256 ports of the management ASIC. Those beside the I2C engine hold what is written.
struct AsicPorts : PortModel {
    std::uint32_t read(unsigned offset, PortWidth) override
    {
        if (offset == 0x50)
            return m_control == 0xC3 && m_bytes.size() == 3 && m_bytes[2] == 0xA1 ? eeprom[m_bytes[1]] : 0xEE;
        if (offset != 0x51)
            return latches[offset];

        ++statusReads;
        if (script.empty())
            return statusAfter(m_control);
        const std::uint8_t status = script.front();
        script.pop_front();
        return status;
    }

    void write(unsigned offset, PortWidth, std::uint32_t value) override
    {
        latches[offset] = value;
        if (offset == 0x50)
            m_bytes.push_back(value);
        if (offset != 0x51)
            return;

        m_control = value;
        if (value == 0xC9)
            m_bytes.clear();
        if (value == 0xC3 && m_bytes.size() == 3 && m_bytes[0] == 0xA0 && m_bytes[2] != 0xA1)
            eeprom[m_bytes[1]] = m_bytes[2];
    }

    std::array<std::uint8_t, 256> eeprom{};
    std::array<std::uint8_t, 256> latches{};
    /// The next values of the status port, and after them its value for the last control value.
    std::deque<std::uint8_t> script;
    std::function<std::uint8_t(std::uint8_t control)> statusAfter = [](std::uint8_t) { return 0x01; };
    unsigned statusReads = 0;

private:
    std::uint8_t m_control = 0;
    std::vector<std::uint8_t> m_bytes;
};

/// The ports of an SMBus host.
struct SmbusHost : PortModel {
    std::uint32_t read(unsigned offset, PortWidth) override
    {
        return m_registers.at(offset) | (offset == 0 && staysInUse ? 0x40 : 0);
    }

    void write(unsigned offset, PortWidth, std::uint32_t value) override
    {
        m_registers.at(offset) = offset == 0 ? m_registers[0] & ~value : value;
        if (offset != 2)
            return;

        onStart();
        m_registers[0] = outcomes.empty() ? 0x02 : outcomes.front();
        if (!outcomes.empty())
            outcomes.pop_front();
        else if (value == 0x48 && m_registers[4] == 0xA1)
            m_registers[5] = eeprom[m_registers[3]];
        else if (value == 0x48 && m_registers[4] == 0xA0)
            eeprom[m_registers[3]] = m_registers[5];
    }

    std::array<std::uint8_t, 256> eeprom{};
    /// The statuses with which the next transfers end.
    std::deque<std::uint8_t> outcomes;
    bool staysInUse = false;
    std::function<void()> onStart = [] {};

private:
    std::array<std::uint8_t, 8> m_registers{};
};

} // namespace vex::test
