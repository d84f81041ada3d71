// Physical slot numbers. The PCI summary takes them from one source, chosen once in the life of the process:
//
//  1. the SMBIOS slots, when the tables are of version 2.6 or later and no PCI slot lacks its address;
//  2. else the ACPI DSDT, when hwxACPI_SUN holds and no method computes a slot or root bus number;
//  3. else hwxGetPCIPhysSlot.
//
// A function that the source does not know takes the slot of the nearest bridge above it that it knows, or else 0.
//
// Any thread may call these functions.
#pragma once

#include "support/Export.h"

#include <string>

/// The slot of a function, or -1. The three numbers are taken as unsigned bytes.
///
/// When the working directory has a program "pcislotnumber", it is run with them as decimal arguments, and an exit
/// status of 0 to 127 is the answer. Otherwise the firmware's IRQ routing table is read from "/dev/mem", which takes
/// root. The program runs with the caller's privileges and without a shell, so a script needs a "#!" line.
VEX_EXPORT int hwxGetPCIPhysSlot(char bus, char device, char function);

/// Whether the SMBIOS report says that the firmware supports ACPI, and "_SUN" occurs in the DSDT. Both are read
/// anew; a caller that may not read them gets false.
VEX_EXPORT bool hwxACPI_SUN();

/// Does nothing: all reports share the translator that TranslatorInitialize sets up.
VEX_EXPORT void hwxInitializeLHWTranslator(const std::string& language);
