#include "support/Sleep.h"

#include <chrono>
#include <thread>

void SleepMS(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
