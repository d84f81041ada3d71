// Three ways of talking to a CharacterDevice, which must outlive the object that talks to it.
//
// A VexError from reading or writing a byte is a plain failure here, and it is how a read learns that the line has
// fallen silent. Everything else that the device throws passes to the caller: the errors of Open, and the -1 of a
// SerialPortLinux that cannot write. Every byte is echoed to the debug output. An object serves one thread at a time.
#pragma once

#include "support/Export.h"
#include "vm/osi/SerialPort.h"

#include <string>

/// A dialogue in ASCII characters. It opens the device when needed.
class VEX_EXPORT AutoInteractiveInterface {
public:
    explicit AutoInteractiveInterface(CharacterDevice* device);

    /// The next character, or 0 for silence and for a byte from 0x80 up.
    char ReadChar();
    bool SendChar(char c);

    /// The characters until ReadChar answers 0.
    std::string ReadString();
    /// Stops at the first character that cannot be sent.
    bool SendString(std::string text);

private:
    CharacterDevice* m_device;
};

/// Packets of a known length that begin with a known byte. The caller opens the device.
class VEX_EXPORT SerialPacket {
public:
    explicit SerialPacket(CharacterDevice* device);

    /// On failure `c` stays as it is.
    bool ReadChar(char& c);
    bool SendChar(char c);

    /// Stops at the first byte that cannot be sent.
    bool SendPacket(char* data, unsigned length);

    /// Reads until the line is silent and stores up to `count` bytes, from the first `startByte` on and including it.
    /// Sets `count` to the number stored and answers whether the packet is whole.
    bool ReadPacket(char* buffer, char startByte, int& count);

private:
    CharacterDevice* m_device;
};

/// Commands as text, answered by a packet that has passed through a terminal driver. It opens the device when needed.
class VEX_EXPORT SerialStringToPacket {
public:
    explicit SerialStringToPacket(CharacterDevice* device);

    /// On failure `c` is 0.
    bool ReadChar(char& c);
    bool SendChar(char c);

    /// Stops at the first character that cannot be sent.
    bool SendString(std::string text);

    /// As SerialPacket::ReadPacket, but a carriage return before a line feed is dropped.
    bool ReadPacket(char* buffer, char startByte, int expected);

private:
    CharacterDevice* m_device;
};
