// The kernel's USB device list as a tree: buses, devices, configurations, interfaces and endpoints.
//
// The handlers of the list's lines record nothing and a device renders nothing, so the report is its root alone.
// Each level owns the one below it, whose objects must come from `new`. A tree is used by one thread at a time.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"
#include "vm/osi/TextFile.h"

#include <array>
#include <memory>
#include <string>

/// The report "osUSBResources", which has no children.
VEX_EXPORT std::string hwxGetUSBResourceInfo();

/// Routines for taking a line of the list apart.
class VEX_EXPORT vmUSBparseclass {
public:
    /// Sets `out` to at most `length` characters of the line after the first `tag`, or empties it when there is none.
    static void GetString(char* line, char* tag, int length, std::string& out);
    /// Ends the text at its first line feed.
    static void Chomp(char* text);
};

class VEX_EXPORT vmUSBendpoint {
public:
    void GenerateXML(XmlObject&);
    void Dump();

    std::string type;
    std::string interval;
};

class VEX_EXPORT vmUSBInterface {
public:
    vmUSBInterface();
    explicit vmUSBInterface(char* line);

    /// Takes the endpoint over, into the first free slot. When there is none it stays the caller's.
    void AddEndpoint(vmUSBendpoint* endpoint);
    void GenerateXML(XmlObject&);
    void Dump();

    std::string driver;
    std::string className;
    std::array<std::unique_ptr<vmUSBendpoint>, 32> endpoints;
    /// Set for an interface that was made from a line, unless its driver is "(none)".
    bool hasDriver = false;
};

class VEX_EXPORT vmUSBconfig {
public:
    void AddInterface(char* line);
    void AddEndpoint(char* line);
    void DeleteAllInterfaces();
    void GenerateXML(XmlObject&);
    void Dump();

    std::string maxPower;
    std::array<std::unique_ptr<vmUSBInterface>, 32> interfaces;
};

class VEX_EXPORT vmUSBbandwidth {
public:
    vmUSBbandwidth();
    explicit vmUSBbandwidth(char* line);

    std::array<unsigned char, 20> reserved{};
};

class VEX_EXPORT vmUSBdevice {
public:
    explicit vmUSBdevice(vmUSBdevice* parentDevice = nullptr);

    // The handlers, by the first character of their line
    void Load(char* line);                  ///< T
    void AddConfig(char* line);             ///< C
    void GetDeviceInformation(char* line);  ///< D
    void AddEndpoint(char* line);           ///< E
    void AddInterface(char* line);          ///< I
    void GetProductInformation(char* line); ///< P
    void GetDeviceString(char* line);       ///< S

    /// Takes the record over, in place of the one it had.
    void Add(vmUSBbandwidth* record);
    void GenerateXML(XmlObject&);
    void Dump();

    /// Neither is owned: devices belong to their bus.
    vmUSBdevice* parent;
    vmUSBdevice* next = nullptr;

    std::unique_ptr<vmUSBbandwidth> bandwidth;
    std::array<std::unique_ptr<vmUSBconfig>, 32> configurations;
    int busNumber = 0;
    std::array<std::string, 8> texts;
};

class VEX_EXPORT vmUSBBus {
public:
    explicit vmUSBBus(int busNumber = 0);
    vmUSBBus(const vmUSBBus&) = delete;
    vmUSBBus& operator=(const vmUSBBus&) = delete;
    ~vmUSBBus();

    /// Takes the device over, at the end of the list.
    void AddDevice(vmUSBdevice* device);
    void DeleteAllDevices();
    /// Lets each device render itself. An exception ends that, and goes no further than the debug output.
    void GenerateXML(XmlObject& root);
    void Dump();

    int number;
    vmUSBdevice* firstDevice = nullptr;
    vmUSBdevice* lastDevice = nullptr;
};

class VEX_EXPORT vmUSB : public txtFile {
public:
    vmUSB();
    ~vmUSB() override;

    /// Adds the devices of "/proc/bus/usb/devices". Answers 1, or 0 when that cannot be opened.
    int ParseDevTree();
    /// Hands the device to the bus of its number. When there is no such bus it stays the caller's.
    void AddDevice(vmUSBdevice* device);
    /// Makes `root` the root of the report, and lets the buses that have devices render them.
    void GenerateXML(XmlObject& root);

    std::array<vmUSBBus, 5> buses;
};
