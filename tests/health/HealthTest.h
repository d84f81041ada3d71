#pragma once

#include "core/XmlObject.h"
#include "health/HealthDriverFacade.h"
#include "health/HealthFunctions.h"
#include "tests/core/Properties.h"
#include "tests/machine/TestBed.h"
#include "tests/machine/health/HealthDriver.h"
#include "tests/model/Walking.h"

namespace vex::test {

/// A machine with the health driver. Every test also proves that no node stays open and no library loaded.
class HealthTest : public testing::Test {
    // Declared first, so that it looks after the driver has let go of its own reference.
    struct LibraryCheck {
        ~LibraryCheck() { EXPECT_FALSE(HealthDriver::isLibraryLoaded()); }
    } m_libraryCheck;

protected:
    HealthTest() { EXPECT_TRUE(hwxIsHealthAvailable()); }
    ~HealthTest() override { EXPECT_EQ(driver.nodesLeftOpen(), 0); }

    /// The blocks that the driver got since this was last asked.
    std::vector<std::string> takeBlocks()
    {
        std::vector<std::string> blocks;
        for (const HealthDriver::Call& call : std::exchange(driver.calls, {}))
            blocks.push_back(call.block);
        return blocks;
    }

    HealthDriver driver;
    /// Its caches start empty, unlike those of the process's facade.
    LinuxHealthDriverFacadeImpl facade;
};

} // namespace vex::test
