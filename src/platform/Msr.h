// The model-specific registers of one CPU, through "/dev/cpu/<number>/msr", which needs root and the msr driver.
//
// A register's number is taken as unsigned, and its value travels as two halves. Both functions answer true, or throw
// VexError "Failed to access CPU MSR registers" with the reason as its detail. Any thread may call.
#pragma once

#include "support/Export.h"

VEX_EXPORT bool hwxReadMsrByProcessor(int msr, int* low, int* high, int cpu);
VEX_EXPORT bool hwxWriteMsrByProcessor(int msr, int low, int high, int cpu);
