// The base classes of the hardware controllers.
#pragma once

#include "core/Persistent.h"
#include "support/Export.h"

/// The root of everything that the controller registry hands out.
class VEX_EXPORT Controller {
public:
    virtual ~Controller();
};

/// Reaches a device on an I2C bus, whichever controller serves it. The arguments are:
///
///     engine   the controller's engine or segment; one with a single engine ignores it
///     bus      the bus behind the engine
///     address  the device's 8-bit address; the controller sets the read/write bit itself
///     reg      the register; the health driver's controller takes -1 for a transfer without one
///     extra    further selector bytes for the health driver's controller, each -1 when absent
///
/// A failed transfer is thrown, never answered; each controller says what it throws.
class VEX_EXPORT I2CController : public Controller, public Persistent {
public:
    ~I2CController() override;

    /// Reads and writes nothing.
    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;

    /// The byte, 0 to 255.
    virtual int ReadByte(int engine, int bus, int address, int reg, int extra1, int extra2, int extra3) = 0;

    /// Note that the value comes before the register. The result means nothing.
    virtual int WriteByte(int engine, int bus, int address, unsigned char value, int reg, int extra1, int extra2,
                          int extra3) = 0;

    /// Whether an EEPROM answers at the address. A controller that cannot tell answers false.
    virtual bool isEepromInstall(int engine, int bus, int address, int ignored, int extra1, int extra2, int extra3);
};
