#include "ipmi/IpmiTransport.h"

#include "machine/Hardware.h"
#include "machine/Machine.h"

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <linux/ipmi.h>
#include <mutex>
#include <sys/ioctl.h>

using namespace vex;

namespace {

static_assert(sizeof(IPMI_CMD_REQUEST) == 11 && offsetof(IPMI_CMD_REQUEST, data) == 2);
static_assert(sizeof(IPMI_CMD_RESPONSE) == 1029 && offsetof(IPMI_CMD_RESPONSE, dataLength) == 1025);

constexpr std::chrono::seconds kReplyTimeOut{1};

FileDescriptor openIpmiDevice()
{
    FileDescriptor device = machine::openDevice("/dev/ipmi0", O_RDWR);
    return device ? std::move(device) : machine::openDevice("/dev/ipmi/0", O_RDWR);
}

void splitOffCompletionCode(IPMI_CMD_RESPONSE& response, int messageLength)
{
    response.completionCode = response.data[0];
    response.dataLength = messageLength - 1;
    // Clients expect an error's code to stay in front of its data.
    if (response.completionCode == IPMI_CC_NO_ERROR) {
        std::memmove(response.data, response.data + 1, response.dataLength);
        response.data[response.dataLength] = 0;
    }
}

class Transport {
public:
    bool exchange(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_device)
            m_device = openIpmiDevice();
        if (!m_device)
            return false;

        const long messageId = static_cast<std::int32_t>(m_messageCounter++);
        return send(request, messageId) && receive(response, messageId);
    }

private:
    bool send(const IPMI_CMD_REQUEST& request, long messageId) const
    {
        ipmi_system_interface_addr address{};
        address.addr_type = IPMI_SYSTEM_INTERFACE_ADDR_TYPE;
        address.channel = IPMI_BMC_CHANNEL;

        ipmi_req message{};
        message.addr = reinterpret_cast<unsigned char*>(&address);
        message.addr_len = sizeof address;
        message.msgid = messageId;
        message.msg = {request.netFunction, request.command, request.dataLength, request.data};
        return machine::controlDevice(m_device, IPMICTL_SEND_COMMAND, &message) >= 0;
    }

    bool receive(IPMI_CMD_RESPONSE& response, long messageId) const
    {
        const std::chrono::microseconds deadline = machine::monotonicTime() + kReplyTimeOut;
        do {
            IPMI_CMD_RESPONSE reply{};
            ipmi_addr address{};
            ipmi_recv message{};
            message.addr = reinterpret_cast<unsigned char*>(&address);
            message.addr_len = sizeof address;
            message.msg.data = reply.data;
            message.msg.data_len = sizeof reply.data;
            if (!machine::waitUntilReadable(m_device, deadline) ||
                machine::controlDevice(m_device, IPMICTL_RECEIVE_MSG_TRUNC, &message) < 0)
                return false;

            // A reply that came after its request timed out is still queued; skip it.
            if (message.recv_type != IPMI_RESPONSE_RECV_TYPE || message.msgid != messageId)
                continue;
            if (message.msg.data_len == 0)
                return false;
            splitOffCompletionCode(reply, message.msg.data_len);
            response = reply;
            return true;
        } while (machine::monotonicTime() < deadline);
        return false;
    }

    std::mutex m_mutex;
    FileDescriptor m_device;
    std::uint32_t m_messageCounter = 0;
};

constinit Transport transport;

} // namespace

bool hwxSendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response)
{
    if (transport.exchange(*request, *response))
        return true;
    *response = {};
    return false;
}

bool hwxIsIpmiAvailable()
{
    const FileDescriptor device = openIpmiDevice();
    int wantsEvents = 0;
    return device && machine::controlDevice(device, IPMICTL_SET_GETS_EVENTS_CMD, &wantsEvents) >= 0;
}

bool IsTarnIPMI()
{
    return false;
}
