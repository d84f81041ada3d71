// Two kinds of controller that a system configuration may name but the library cannot drive. They are looked up and
// streamed like any other, and every transfer throws std::runtime_error "Not Implemented".
#pragma once

#include "platform/Controller.h"
#include "support/Export.h"

class XmlObject;

class VEX_EXPORT CSBController : public I2CController {
public:
    CSBController();
    explicit CSBController(XmlObject& description);
    ~CSBController() override;

    int ReadByte(int, int, int, int, int, int, int) override;
    int WriteByte(int, int, int, unsigned char, int, int, int, int) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;
};

class VEX_EXPORT HaldenController : public I2CController {
public:
    HaldenController();
    explicit HaldenController(XmlObject& description);
    ~HaldenController() override;

    int ReadByte(int, int, int, int, int, int, int) override;
    int WriteByte(int, int, int, unsigned char, int, int, int, int) override;

    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;
};
