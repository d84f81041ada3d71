// The device nodes of the health driver, reached through its interface library. Clients get one from
// HealthDriverFacadeImpl::openDevice.
//
// A device is used by the thread that opened it. The requests of all devices reach the driver one at a time.
#pragma once

#include "health/DriverRequest.h"
#include "support/Export.h"

#include <memory>

enum class DeviceType : int {
    EventLog,         ///< /dev/vnthealth/cevt
    DataTables,       ///< /dev/vnthealth/cdt: also lights, byte access and I2C
    Rom,              ///< /dev/vnthealth/crom
    ServerManagement, ///< /dev/vnthealth/ckzt
};

class VEX_EXPORT OsDevice {
public:
    /// Answers whether the request succeeded. Only the get of a ROM variable needs `actualSize`, for its full size.
    virtual bool submitIoctl(_DRIVER_REQUEST* request, int* actualSize) = 0;
    virtual ~OsDevice() = default;
};

/// Hands each request to the handler of its class. A request of no known class fails.
class VEX_EXPORT BaseOsDevice : public OsDevice {
public:
    bool submitIoctl(_DRIVER_REQUEST* request, int* actualSize) override;

    virtual bool submitEvRequest(_DRIVER_REQUEST* request, int* actualSize) = 0;
    virtual bool submitKelRequest(_DRIVER_REQUEST* request) = 0;
    virtual bool submitDtRequest(_DRIVER_REQUEST* request) = 0;
    virtual bool submitEccRequest(_DRIVER_REQUEST* request) = 0;
    virtual bool submitSetUidRequest(_DRIVER_REQUEST* request) = 0;
    /// Packs the request for submitIICRequestIoctl. A read replaces the request's value, also when it fails.
    virtual bool submitIICRequest(_DRIVER_REQUEST* request);
    virtual bool submitIICRequestIoctl(_MGMTINFO_INPUTOUTPUT* block) = 0;
    virtual bool submitTsRequest(_DRIVER_REQUEST* request) = 0;
    virtual bool submitSdrInfoRequest(_DRIVER_REQUEST* request) = 0;
    virtual bool submitSdrExtensionRequest(_DRIVER_REQUEST* request) = 0;
    virtual void closeDev() {}
};

/// Keeps the interface library, libzqmgtintrfc64.so.2, loaded for as long as it lives. Without the library, or with
/// one that lacks an entry point, every operation answers -1.
class VEX_EXPORT LinuxHealthDriver {
public:
    LinuxHealthDriver();
    virtual ~LinuxHealthDriver();
    LinuxHealthDriver(const LinuxHealthDriver&) = delete;
    LinuxHealthDriver& operator=(const LinuxHealthDriver&) = delete;

    /// A handle, or -1.
    virtual int Open(unsigned char* path, unsigned long flags);
    /// 0 on success.
    virtual int Ioctl(unsigned long handle, unsigned long code, void* buffer);
    /// 0, whatever the library answers.
    virtual int Close(unsigned long handle);

private:
    void* m_library = nullptr;
    int (*m_open)(unsigned char*, unsigned long) = nullptr;
    int (*m_close)(unsigned long) = nullptr;
    int (*m_ioctl)(unsigned long, unsigned long, void*) = nullptr;
    bool m_ready = false;
};

class VEX_EXPORT LinuxOsDevice : public BaseOsDevice {
public:
    /// Throws the integer -1 when the node does not open.
    explicit LinuxOsDevice(const char* path);

    /// A negative length, and a set of more than 256 bytes, fail unsent. A get of more is filled up with zeros. A
    /// variable that is longer than the get is noted in EVactualsize.txt.
    bool submitEvRequest(_DRIVER_REQUEST* request, int* actualSize) override;
    /// A record longer than 256 bytes fails unsent. After any other failure the record is as the driver left it.
    bool submitKelRequest(_DRIVER_REQUEST* request) override;
    bool submitDtRequest(_DRIVER_REQUEST* request) override;
    bool submitEccRequest(_DRIVER_REQUEST* request) override;
    /// Prints "retVal=1" or "retVal=0" on standard output.
    bool submitSetUidRequest(_DRIVER_REQUEST* request) override;
    bool submitIICRequestIoctl(_MGMTINFO_INPUTOUTPUT* block) override;

    /// The Linux driver has no such requests: these always fail.
    bool submitTsRequest(_DRIVER_REQUEST*) override { return false; }
    bool submitSdrInfoRequest(_DRIVER_REQUEST*) override { return false; }
    bool submitSdrExtensionRequest(_DRIVER_REQUEST*) override { return false; }

    /// Closes the node, which the destructor does not, and unloads the library. Later requests fail.
    void closeDev() override;

private:
    int callDriver(unsigned long code, void* buffer);
    bool accessByte(_DRIVER_REQUEST::Table& request);
    bool getVariable(_DRIVER_REQUEST* request, int requestedSize, int* actualSize);
    bool setVariable(const _DRIVER_REQUEST* request, int requestedSize);

    int m_handle = -1;
    std::unique_ptr<LinuxHealthDriver> m_driver;
};

/// Whether an attempt to open a device found only the outdated interface library, libzqmgtintrfc.so.1.
VEX_EXPORT bool hwxIsHealthDriverWrongVersion();
VEX_EXPORT void SetHealthDriverWrongVersion(bool wrong);

/// The registers of a firmware call.
struct all_reg_t {
    unsigned char bytes[119];
};

VEX_EXPORT void clearAllRegs(all_reg_t* registers);
