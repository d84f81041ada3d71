// The state of the server's protected memory. The structures are the driver's replies, unchanged.
//
// A function answers false (or 0) when the driver is absent or refuses, and for a null pointer. The caller's structure
// is then as the driver left it. Any thread may call them, unless noted.
#pragma once

#include "support/Export.h"

#include <cstdint>
#include <string>

/// All but the two counts are flags: 0 is no.
struct _RESMEM_CONFIG {
    std::uint32_t numberOfModules;
    std::uint32_t numberOfCartridges;
    std::uint32_t supportsHotplug;
    std::uint32_t supportsRaid;
    std::uint32_t supportsOnlineSpare;
    std::uint32_t supportsSingleBoardMirrored;
    std::uint32_t configuredForRaid;
    std::uint32_t configuredForOnlineSpare;
    std::uint32_t configuredForSingleBoardMirrored;
    std::uint32_t supportsHotAdd;
    std::uint32_t configuredForHotAdd;
    std::uint32_t supportsHotRemove;
    std::uint32_t configuredForHotRemove;
    std::uint32_t supportsVerify;
    std::uint32_t configuredForVerify;
    std::uint32_t supportsDelayAdd;
    std::uint32_t configuredForDelayAdd;
    std::uint32_t supportsRivRate;
    std::uint32_t configuredRivRate;
    std::uint32_t supportsAlarmQuiet;
    std::uint32_t configuredForAlarmQuiet;
    std::uint32_t supportsAdvancedEcc;
    std::uint32_t configuredForAdvancedEcc;
    std::uint32_t supportsDualBoardMirrored;
    std::uint32_t configuredForDualBoardMirrored;
    unsigned char spare[16];
};
static_assert(sizeof(_RESMEM_CONFIG) == 116);

struct _RESMEM_STATUS {
    unsigned char bytes[24];
};

struct _RESMEM_CART_STATUS {
    unsigned char bytes[60];
};

struct _RESMEM_DIMM_STATUS {
    unsigned char bytes[56];
};

struct _RESMEM_DIMM_CONFIG {
    unsigned char bytes[382];
};

struct _CORRECTED_MEMORY_INFO {
    std::int32_t slot;
    std::int32_t module;
    /// 1 when the event log could be searched, else 0.
    std::uint32_t searched;
};

VEX_EXPORT bool hwxGetAmpConfiguration(_RESMEM_CONFIG* config);
VEX_EXPORT bool hwxGetResMemStatus(_RESMEM_STATUS* status);
VEX_EXPORT bool hwxGetResMemDimmStatus(_RESMEM_DIMM_STATUS* status, unsigned char cartridge, unsigned char dimm);

/// False also for a cartridge number above the number of cartridges.
VEX_EXPORT bool hwxGetResMemCartStatus(_RESMEM_CART_STATUS* status, unsigned char cartridge);

/// Cartridge and DIMM count from 1 here. Answers 1 or 0; a failure leaves `config` untouched.
VEX_EXPORT int hwxGetResDimmConfig(int cartridge, int dimm, _RESMEM_DIMM_CONFIG* config);

/// Sets those outputs that the driver tells, and leaves the others. `third` becomes 0 or -1; with -1 a lone
/// cartridge is not counted. The answer is true only on machines whose driver flags the counts as final, so false does
/// not mean that the outputs are unset.
VEX_EXPORT bool hwxGetResCardAndDimmCount(int& cartridges, int& dimms, int& third);

/// The configuration as a report; without the driver every value is "0" or "No". It refreshes the facade's one
/// ResilientMemory object, which no other thread may use meanwhile.
VEX_EXPORT std::string hwxGetResilientMemoryInfo();

/// Whether the event log holds a corrected memory error of severity Caution or Failed in a module other than 0. `info`
/// gets the place of the first such error, or else of the last one in module 0. An error without a place has 255 twice.
VEX_EXPORT bool hwxWasMemoryCorrected(_CORRECTED_MEMORY_INFO* info);
