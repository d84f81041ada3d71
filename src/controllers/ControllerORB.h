#pragma once

#include "platform/Controller.h"
#include "support/Export.h"

#include <map>
#include <memory>
#include <string>

/// Hands out the controllers of the devices that the system configuration describes (see SystemConfiguration.h). The
/// `type` of a description, in any letter case, chooses the class:
///
///     KZT  Trover  ICH  Health  CSB  Halden    the I2CController of that name
///     Ipmi                                     IpmiController
///
/// A controller is built by the first look-up of its name that succeeds, of either kind, and is never refreshed. The
/// registry owns it. Two names that differ in letter case get a controller each, from the same description.
///
/// Any thread may ask for the registry, but look-ups take turns.
class VEX_EXPORT ControllerORB {
public:
    /// The registry of the process. It is never destroyed.
    static ControllerORB* Singleton();

    ControllerORB();
    ControllerORB(const ControllerORB&) = delete;
    ControllerORB& operator=(const ControllerORB&) = delete;
    virtual ~ControllerORB();

    /// The controller of a device in this machine's list, and in the defaults. A device that is not listed or has no
    /// type throws std::runtime_error "controller type not specified", any other type "Invalid controller". Exceptions
    /// of the configuration and of the controller's constructor pass.
    Controller* FindController(const std::string& name);
    Controller* FindDefaultController(const std::string& name);

private:
    Controller* Find(const std::string& name, std::string (*describe)(const std::string&));

    std::map<std::string, std::unique_ptr<Controller>> m_controllers;
};

/// ControllerORB::Singleton()
VEX_EXPORT ControllerORB* hwxGetControllerORB();
