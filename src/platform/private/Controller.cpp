#include "platform/Controller.h"

Controller::~Controller() = default;

I2CController::~I2CController() = default;

void I2CController::ReadAndWrite(ptstream&, direction, unsigned int) {}

bool I2CController::isEepromInstall(int, int, int, int, int, int, int)
{
    return false;
}
