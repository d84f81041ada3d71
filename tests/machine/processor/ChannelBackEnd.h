#pragma once

#include <cstddef>
#include <string_view>

namespace vex::test {

/// Where the stand-in channel library passes its calls on to, once its variable `channelBackEnd` points to one. Each
/// answers a status.
class ChannelBackEnd {
public:
    /// A send or receive that answers this leaves its caller's status alone.
    static constexpr unsigned kNoStatus = 0xFFFF;

    virtual unsigned initialize() = 0;
    virtual unsigned create(void*& channel, const unsigned long* wait) = 0;
    virtual unsigned send(void* channel, std::string_view packet) = 0;
    /// `length` is the room, and then the number of bytes received.
    virtual unsigned receive(void* channel, char* buffer, std::size_t& length, unsigned long wait) = 0;
    virtual unsigned close(void* channel) = 0;

protected:
    ~ChannelBackEnd() = default;
};

} // namespace vex::test
