// Single requests to the baseboard management controller, through the kernel's IPMI driver ("/dev/ipmi0", else
// "/dev/ipmi/0"). The device usually belongs to root.
//
// Any thread may call these functions. Requests take turns, each with its reply.
#pragma once

#include "support/Export.h"

struct [[gnu::packed]] IPMI_CMD_REQUEST {
    unsigned char netFunction; ///< Not shifted: 0x04 sensor, 0x06 application, 0x0A storage.
    unsigned char command;
    unsigned char* data; ///< The caller's. It is not read when dataLength is 0.
    unsigned char dataLength;
};

struct [[gnu::packed]] IPMI_CMD_RESPONSE {
    unsigned char completionCode;
    /// The bytes after the completion code, then zeros. When that code is not 0, it comes first here as well.
    unsigned char data[1024];
    /// The number of bytes after the completion code.
    int dataLength;
};

/// Sends a request and waits up to one second for its reply. Answers whether one came, whatever its completion code;
/// when none did, the response is all zeros. The first request that finds the device leaves it open for all others.
VEX_EXPORT bool hwxSendRequestIpmi(IPMI_CMD_REQUEST* request, IPMI_CMD_RESPONSE* response);

/// Whether the device opens and is the IPMI driver's. The controller itself is not asked.
VEX_EXPORT bool hwxIsIpmiAvailable();

/// Whether IPMI is available, the management processor's embedded health controller shows its KCS interface on the PCI
/// bus, and the health driver is there. The last two are decided once in the life of the process. That call throws as
/// hwxGetPCISummary does, and after an exception the answer stays false.
VEX_EXPORT bool hwxIsRMX2withIPMIAvailable();

/// Never so on Linux.
VEX_EXPORT bool IsTarnIPMI();
