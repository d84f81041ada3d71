// Single questions and orders to the health driver. Any thread may call these functions.
//
// They answer false (or 0) when the driver is absent or refuses, and for a null pointer. The caller's data is written
// only on success.
#pragma once

#include "support/Export.h"

/// Whether diagconfig.xml allows the health driver and its event log opens. The first call decides for the process.
VEX_EXPORT bool hwxIsHealthAvailable();

/// The unit-identification light: whether there is one, whether it is lit, and its switch, which prints a line
/// "retVal=..." on standard output.
VEX_EXPORT bool hwxIsUIDAvail();
VEX_EXPORT bool hwxGetUIDState();
VEX_EXPORT bool hwxSetUIDState(bool on);

/// The threshold of corrected memory errors in the server-management ASIC.
VEX_EXPORT bool hwxCkztSetEccThreshold(unsigned int threshold);
VEX_EXPORT bool hwxCkztGetEccThreshold(unsigned int* threshold);

/// There are two health LEDs: `which` is 0 or not.
VEX_EXPORT bool hwxGetHealthLEDStatus(unsigned char which, unsigned char* status);

/// The first `length` bytes of the basic indicator data.
VEX_EXPORT bool hwxGetIndicatorInfo(unsigned char* data, unsigned char length);

/// These always fail on Linux, whose driver has no such requests.
VEX_EXPORT bool hwxGetSdrInfo(unsigned char* data, unsigned char length);
VEX_EXPORT bool hwxGetSdrExtension(unsigned char* request, unsigned char requestLength, unsigned char* reply,
                                   unsigned char replyLength);

/// One byte of a memory module's SPD data, and the selectors by which the firmware finds it.
struct _SPDCRUVALUE {
    /// It is also the low half of the second selector, on a read too.
    unsigned char value;
    unsigned char secondSelectorHigh;
    unsigned char firstSelectorHigh;
    unsigned char firstSelectorLow;
};

/// 1 when the firmware read or wrote the byte, else 0.
VEX_EXPORT int hwxReadSingleSPDValue(_SPDCRUVALUE* value);
VEX_EXPORT int hwxPutSPDValue(_SPDCRUVALUE* value);
