// Whether the management processor's embedded health controller offers its KCS interface.
#include "ipmi/IpmiTransport.h"

#include "core/DebugOutput.h"
#include "core/XmlObject.h"
#include "health/HealthFunctions.h"
#include "vm/lhw/PciSummary.h"
#include "vm/lhw/SmbiosVocabulary.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>

namespace {

constexpr unsigned kMaker = 0x1D6F;
constexpr unsigned kHealthController = 0x5B01;
constexpr unsigned kKcsSubsystem = 0x5B02;
constexpr unsigned kKcsFunction = 6;
constexpr unsigned kKcsRevision = 0;

// The summary may have words in place of a number, in any language.
bool spells(const std::string& text, unsigned expected, int base)
{
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && *end == '\0' && number == expected;
}

bool isKcsInterface(const XmlObject& function)
{
    return spells(function.GetProperty(smbdef::vendorID), kMaker, 16) &&
           spells(function.GetProperty(smbdef::deviceID), kHealthController, 16) &&
           spells(function.GetProperty(smbdef::subVendorID), kMaker, 16) &&
           spells(function.GetProperty(smbdef::subsystemID), kKcsSubsystem, 16) &&
           spells(function.GetProperty(smbdef::function), kKcsFunction, 10) &&
           spells(function.GetProperty("revisionID").substr(0, 2), kKcsRevision, 16);
}

bool findKcsInterface()
{
    const XmlObject summary(hwxGetPCISummary());
    if (std::ranges::none_of(summary.GetObjects(), isKcsInterface) || !hwxIsHealthAvailable())
        return false;
    dbgprintf("Found the IPMI KCS interface of the embedded health controller\n");
    return true;
}

} // namespace

bool hwxIsRMX2withIPMIAvailable()
{
    if (!hwxIsIpmiAvailable())
        return false;

    static std::mutex mutex;
    static bool firstCall = true;
    static bool found = false;
    const std::lock_guard lock(mutex);
    // Cleared beforehand, so that a search which throws is not repeated.
    if (std::exchange(firstCall, false))
        found = findKcsInterface();
    return found;
}
