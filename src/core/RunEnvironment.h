// Where the diagnostics run. Any thread may ask.
//
// An environment variable is read on every call, and counts as set also when it is empty.
//
// diagconfig.xml in the working directory is read by the first query that needs it and never again, also when it is
// missing. A malformed one is reported to the debug output, answers from what could be parsed, and is tried again by
// the next query.
#pragma once

#include "support/Export.h"

extern "C" {

/// Never, on Linux.
VEX_EXPORT bool hwxIsWinPE();

/// Whether ZQDIAGS_CD is set: the system was booted from the diagnostics CD.
VEX_EXPORT bool hwxIsDiagsCD();

/// Whether TALOS is set.
VEX_EXPORT bool hwxIsTalos();

/// Whether neither variable is set. It may be true in the factory too.
VEX_EXPORT bool hwxIsOnline();

/// True unless diagconfig.xml says <vm healthDriver="0"/>.
VEX_EXPORT bool hwxUseHealthDriver();

/// Whether diagconfig.xml holds <pellam/>.
VEX_EXPORT bool hwxIsPellam();

/// Whether diagconfig.xml holds <factory/>.
VEX_EXPORT bool hwxIsFactory();

/// Whether diagconfig.xml says <mode surveyOnly="1" envior="..."/> for the current run mode, which is the first that
/// holds of "factory", "diagscd", "talos" and "online".
VEX_EXPORT bool hwxIsSurveyOnly();
}
