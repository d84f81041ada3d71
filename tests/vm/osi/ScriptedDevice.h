#pragma once

#include "core/Errors.h"
#include "vm/osi/SerialPort.h"

#include <cstdint>
#include <string>

namespace vex::test {

/// Delivers its bytes and is then silent, and takes bytes until it is full.
struct ScriptedDevice : CharacterDevice {
    explicit ScriptedDevice(std::string bytes = {}) : incoming(std::move(bytes)) {}

    void Open() override { open = true; }
    void Close() override { open = false; }

    void WriteByte(unsigned char value) override
    {
        if (written.size() == capacity)
            throw VexError("Full", "", "");
        written += static_cast<char>(value);
    }

    unsigned char ReadByte() override
    {
        if (delivered == incoming.size())
            throw VexError("Silent", "", "");
        return incoming[delivered++];
    }

    std::string incoming;
    std::size_t delivered = 0;
    std::string written;
    std::size_t capacity = SIZE_MAX;
    bool open = false;
};

} // namespace vex::test
