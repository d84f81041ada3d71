/*
 * Answers where the program runs and what the diagnostic configuration asks of it. The environment
 * settles some questions by the mere presence of a variable, whatever its value; the others go
 * through askDiagConfig, which loads the file on first use and puts the question to the tree under
 * one lock. That lock covers the loading and the loaded flag as well.
 */
#include "core/RunEnvironment.h"

#include "core/DebugOutput.h"
#include "core/XmlObject.h"

#include <cstdlib>
#include <mutex>

namespace {

// A tree is for one thread at a time, also when it is only read.
std::mutex diagConfigMutex;
XmlObject diagConfigObject;
bool diagConfigLoaded = false;

void LoadDiagConfig()
{
    if (diagConfigLoaded)
        return;
    try {
        // A failed load leaves the flag false, so the next question tries again and must not add
        // to what the failed one left.
        diagConfigObject.Clear();
        diagConfigObject.LoadFromFile("diagconfig.xml");
        diagConfigLoaded = true;
    } catch (const std::exception& error) {
        dbgprintf("%s\n", error.what());
    }
}

bool askDiagConfig(bool (*question)(const XmlObject& config))
{
    const std::lock_guard lock(diagConfigMutex);
    LoadDiagConfig();
    return question(diagConfigObject);
}

bool marksFactory(const XmlObject& config)
{
    return config.FindFirstMatch("factory") != nullptr;
}

const char* runMode(const XmlObject& config)
{
    // Asked of the tree directly, since hwxIsFactory would lock the mutex that askDiagConfig
    // already holds. Factory wins over diagscd, and that over talos.
    if (marksFactory(config))
        return "factory";
    if (hwxIsDiagsCD())
        return "diagscd";
    return hwxIsTalos() ? "talos" : "online";
}

} // namespace

bool hwxIsWinPE()
{
    return false;
}

bool hwxIsDiagsCD()
{
    return std::getenv("ZQDIAGS_CD") != nullptr;
}

bool hwxIsTalos()
{
    return std::getenv("TALOS") != nullptr;
}

bool hwxIsOnline()
{
    return !hwxIsTalos() && !hwxIsDiagsCD();
}

bool hwxUseHealthDriver()
{
    return askDiagConfig([](const XmlObject& config) { return config.GetXpathValue("vm/@healthDriver") != "0"; });
}

bool hwxIsPellam()
{
    return askDiagConfig([](const XmlObject& config) { return config.FindFirstMatch("pellam") != nullptr; });
}

bool hwxIsFactory()
{
    return askDiagConfig(marksFactory);
}

bool hwxIsSurveyOnly()
{
    // Configuration files in the field spell the attribute this way.
    return askDiagConfig([](const XmlObject& config) {
        return config.GetXpathValue("mode/@surveyOnly") == "1" &&
               config.GetXpathValue("mode/@envior") == runMode(config);
    });
}
