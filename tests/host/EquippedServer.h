#pragma once

#include "tests/machine/ScriptedBmc.h"
#include "tests/machine/SimulatedMachine.h"
#include "tests/machine/health/HealthDriver.h"
#include "tests/machine/processor/ManagementProcessor.h"

namespace vex::test {

/// Fits the simulated machine with something for every report to tell, numbers with fractions and thousands among it.
/// It calls nothing of the library, so a program that only loads that can have one too.
class EquippedServer {
public:
    EquippedServer();

    /// Removes the reports that the library has stored, so that the next ones come from the hardware.
    static void removeCaches();

    /// Frees what the models have noted of their requests, which would look like a leak.
    void forgetRequests();

private:
    HealthDriver m_health;
    ManagementProcessor m_processor;
    ScriptedBmc& m_bmc;
};

} // namespace vex::test
