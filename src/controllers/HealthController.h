#pragma once

#include "platform/Controller.h"
#include "support/Export.h"

class XmlObject;

/// The I2C buses that the health driver reaches. Every byte opens the driver's node and closes it again. The
/// controller has no state, so any thread may use it, and it streams no fields.
///
/// A transfer that fails, or finds no driver, throws std::domain_error.
class VEX_EXPORT HealthController : public I2CController {
public:
    HealthController();
    /// Nothing in the description matters.
    explicit HealthController(XmlObject& description);
    ~HealthController() override;

    int ReadByte(int engine, int bus, int address, int reg, int extra1, int extra2, int extra3) override;
    int WriteByte(int engine, int bus, int address, unsigned char value, int reg, int extra1, int extra2,
                  int extra3) override;
    /// Whether register 0 can be read. It throws nothing.
    bool isEepromInstall(int engine, int bus, int address, int ignored, int extra1, int extra2, int extra3) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

    /// One transfer with the address as it is: operation 0 reads, 1 writes. Answers the data byte after it.
    int callIoctl(int operation, int engine, int bus, int address, unsigned char data, int reg, int extra1, int extra2,
                  int extra3);
    /// The same, answering whether it succeeded.
    bool isEepromInstall(int operation, int engine, int bus, int address, unsigned char data, int reg, int extra1,
                         int extra2, int extra3);
};
