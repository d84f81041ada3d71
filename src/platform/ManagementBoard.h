// The remote-management board behind "/dev/oxmd".
#pragma once

#include "support/Export.h"

/// Hands a survey report to the board, in chunks, and answers 0 when all were accepted. Answers -1, silently, when
/// the node does not open or the text is null. The first chunk that the driver refuses ends the upload: the reason
/// goes to standard error and the driver's result is answered. It takes no lock, so uploads must take turns.
extern "C" VEX_EXPORT int hwxSendSurveyHTMLtoOXM(const char* html);
