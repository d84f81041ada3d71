// The XML pass-through and the login of TroverController. A script or its answer may hold a password, so neither
// goes to the debug output.
#include "controllers/TroverController.h"

#include "base/ByteView.h"
#include "controllers/private/processor/Smif.h"
#include "core/DebugOutput.h"

using namespace vex;

namespace {

constexpr int kMaxReplies = 20;
constexpr std::uint32_t kLastReply = 0x80000001;
constexpr std::size_t kCredentialLength = 24;

constexpr const char* kPreamble[] = {"<?xml version=\"1.0\"?>\r\n", "<RMXCFG VERSION=\"2.24\">"};

struct [[gnu::packed]] XmlRequest {
    SMIFPREFIX header;
    char text[2048];
};

struct [[gnu::packed]] XmlReply {
    SMIFHDR header;
    char text[2048];
};

struct [[gnu::packed]] LoginRequest {
    SMIFPREFIX header;
    std::uint32_t flag;
    char user[128];
    char password[128];
};

struct [[gnu::packed]] LoginReply {
    SMIFHDR header;
    std::uint32_t handle;
    std::uint32_t type;
    std::uint32_t privileges;
};

static_assert(sizeof(XmlRequest) == 2056 && sizeof(XmlReply) == 2060);
static_assert(sizeof(LoginRequest) == 268 && offsetof(LoginRequest, password) == 140 && sizeof(LoginReply) == 24);

template <typename Request>
SMIFHDR* asPacket(Request& request)
{
    return reinterpret_cast<SMIFHDR*>(&request);
}

void requireThatItFits(const std::string& text)
{
    if (text.size() > sizeof XmlRequest::text)
        smif::fail(smif::kCommandFailed, "The XML text is longer than 2048 bytes");
}

bool reportsFailure(std::string_view text)
{
    return text.find("STATUS=") != text.npos && text.find("STATUS=\"0x0000\"") == text.npos;
}

} // namespace

void TroverController::SendXmlPacketWithMultipleReceives(std::string& text, std::string& response,
                                                         unsigned short sequence)
{
    requireThatItFits(text);
    auto request = smif::makeRequest<XmlRequest>(smif::kXmlText);
    request.header.length = static_cast<std::uint16_t>(sizeof request.header + text.size());
    request.header.sequence = sequence;
    text.copy(request.text, sizeof request.text);
    PowerSupplyDiagnosisSendOnly(asPacket(request));

    for (int count = 0; count < kMaxReplies; ++count) {
        XmlReply reply{};
        PowerSupplyDiagnosisRecvOnly(&reply.header, sizeof reply);
        const std::string_view answer = ByteView(reply.text, sizeof reply.text).text(0);
        if (reportsFailure(answer)) {
            dbgprintf("The management processor answered the XML text with a failing STATUS\n");
            smif::fail("SMIF Packet XML passthrough status returned an error", std::string(answer));
        }
        if (reply.header.status == kLastReply)
            return;
        response += answer;
    }
    smif::fail(smif::kCommandFailed, "The end marker did not come within 20 replies");
}

void TroverController::SendXmlPassThrough(std::string& xml, std::string& response)
{
    requireThatItFits(xml);
    const LinuxNamedSemaphore lock = smif::lockProcessor();
    PowerSupplyDiagnosisChannelOpen();

    for (std::string line : kPreamble) {
        std::string ignored;
        SendXmlPacketWithMultipleReceives(line, ignored, 0);
    }
    SendXmlPacketWithMultipleReceives(xml, response, 0);

    // A packet of length 0 ends the script.
    XmlRequest end{};
    PowerSupplyDiagnosisSendOnly(asPacket(end));
    PowerSupplyDiagnosisChannelClose();
}

bool TroverController::LoginLogoutWithPassword(bool flag, std::string& user, std::string& password)
{
    PowerSupplyDiagnosisChannelOpen();

    auto request = smif::makeRequest<LoginRequest>(smif::kLogin);
    request.header.sequence = smif::newSequence();
    request.flag = flag;
    ByteView(user).text(0).copy(request.user, kCredentialLength);
    ByteView(password).text(0).copy(request.password, kCredentialLength);

    LoginReply reply{};
    reply.header.length = sizeof reply;
    // A reply that ends before its error code must not pass for an accepted login.
    reply.header.status = UINT32_MAX;
    _VNTCISTATUS sendStatus = VNTCI_FAILURE;
    _VNTCISTATUS receiveStatus = VNTCI_FAILURE;
    PowerSupplyDiagnosisSendReceivePacket(asPacket(request), sizeof request, sendStatus, &reply.header, sizeof reply,
                                          receiveStatus);
    PowerSupplyDiagnosisChannelClose();

    dbgprintf("Login error code: %u\n", reply.header.status);
    dbgprintf("Login handle: 0x%x, type: %u, privileges: 0x%x\n", reply.handle, reply.type, reply.privileges);
    return reply.header.status == 0;
}
