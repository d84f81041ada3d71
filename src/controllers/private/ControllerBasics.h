// What the controller classes have in common: their persistence, their integer interface and their error texts.
#pragma once

#include "base/Bytes.h"
#include "core/ObjectStreams.h"

#include <array>
#include <stdexcept>

/// Registers a controller with the object streams, and defines the members that differ only in its name.
#define VEX_PERSISTENT_CONTROLLER(Class)                                                                               \
    void Class::CopyFromPointer(const Persistent* other)                                                               \
    {                                                                                                                  \
        if (const auto* source = dynamic_cast<const Class*>(other))                                                    \
            *this = *source;                                                                                           \
    }                                                                                                                  \
    const char* Class::GetRealClassName() const                                                                        \
    {                                                                                                                  \
        return #Class;                                                                                                 \
    }                                                                                                                  \
    Persistent* Class::CreateCopy() const                                                                              \
    {                                                                                                                  \
        return new Class(*this);                                                                                       \
    }                                                                                                                  \
    static const ClassRegistrar<Class> Class##ClassRegistrar;

/// Defines the operations of I2CController by a controller's byte forms, which take the register before the value.
#define VEX_FORWARD_TO_BYTE_FORMS(Class)                                                                               \
    int Class::ReadByte(int, int bus, int address, int reg, int, int, int)                                             \
    {                                                                                                                  \
        return ReadByte(vex::lowByte(bus), vex::lowByte(address), vex::lowByte(reg));                                  \
    }                                                                                                                  \
    int Class::WriteByte(int, int bus, int address, unsigned char value, int reg, int, int, int)                       \
    {                                                                                                                  \
        WriteByte(vex::lowByte(bus), vex::lowByte(address), vex::lowByte(reg), value);                                 \
        return 0;                                                                                                      \
    }                                                                                                                  \
    bool Class::isEepromInstall(int, int bus, int address, int, int, int, int)                                         \
    {                                                                                                                  \
        return isEepromInstall(vex::lowByte(bus), vex::lowByte(address));                                              \
    }

namespace vex {

inline constexpr char kBusStuck[] = "I2C Bus Stuck Busy";
inline constexpr char kNoAcknowledge[] = "No ACK From I2C Device";
inline constexpr char kSlowResponse[] = "Slow Response From I2C Device";
inline constexpr char kNoManagementDevice[] = "Trover controller not found";
// No configuration space is involved, but clients match on this text.
inline constexpr char kDriverTransferFailed[] = "PCI config space access via driver failed";

constexpr unsigned char addressForReading(int address)
{
    return lowByte(address | 0x01);
}

constexpr unsigned char addressForWriting(int address)
{
    return lowByte(address & 0xFE);
}

/// Reads fields or writes them, so that a class lists them only once.
class FieldStream {
public:
    FieldStream(ptstream& stream, direction dir)
        : m_in(dir == directionRead ? &dynamic_cast<iptstream&>(stream) : nullptr),
          m_out(dir == directionRead ? nullptr : &dynamic_cast<optstream&>(stream))
    {}

    template <typename... Fields>
    void move(Fields&... fields)
    {
        (moveOne(fields), ...);
    }

    /// Buffers are stored with a count. A smaller one leaves the rest of the buffer alone.
    template <typename... Buffers>
    void moveCounted(Buffers&... buffers)
    {
        (moveBuffer(buffers), ...);
    }

private:
    template <typename Field>
    void moveOne(Field& field)
    {
        if (m_in)
            *m_in >> field;
        else
            *m_out << field;
    }

    template <typename Field, std::size_t Count>
    void moveOne(std::array<Field, Count>& fields)
    {
        for (Field& field : fields)
            moveOne(field);
    }

    template <std::size_t Size>
    void moveBuffer(std::array<unsigned char, Size>& buffer)
    {
        unsigned long count = Size;
        moveOne(count);
        if (count > Size)
            throw std::runtime_error("Stored array is larger than its buffer");
        for (std::size_t i = 0; i < count; ++i)
            moveOne(buffer[i]);
    }

    iptstream* m_in;
    optstream* m_out;
};

} // namespace vex
