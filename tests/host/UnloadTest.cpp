// This program does not link the library. What stays on the heap is for LeakSanitizer to find when it ends.
#include "tests/host/EquippedServer.h"
#include "tests/host/Heap.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace vex::test {
namespace {

TEST(Unloading, AfterEveryReportLeavesOnlyTheFacade)
{
    const SimulatedMachine machine;
    EquippedServer server;
    machine.writeFile("module.de.xml", "<catalog><entry><key>Bus</key><value>Linie</value></entry></catalog>");
    const auto openDescriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto descriptors = openDescriptors();

    for (int round = 0; round < 3; ++round) {
        server.removeCaches();
        void* const module = dlopen(VEX_REPORTING_MODULE, RTLD_NOW);
        ASSERT_TRUE(module) << dlerror();
        reinterpret_cast<void (*)()>(dlsym(module, "useTheLibrary"))();
        holdClassRegistry(module);
        EXPECT_NE(machine.readFile("pcisummary.xml").find("Linie"), std::string::npos);
        EXPECT_GT(openDescriptors(), descriptors) << "the IPMI device stays open";

        ASSERT_EQ(dlclose(module), 0);
        EXPECT_FALSE(dlopen(VEX_UNBOUND_LIBRARY, RTLD_NOW | RTLD_NOLOAD));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

} // namespace
} // namespace vex::test
