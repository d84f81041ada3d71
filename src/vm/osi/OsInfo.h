// Facts about the running system, gathered from its files and from the output of its commands.
//
// A file that cannot be read and a command that is missing or prints nothing leave their part out, silently. What a
// command writes to standard error goes to the caller's. Exceptions of XmlObject pass through.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <cstdio>
#include <string>

/// The report "miscOSInfo": the distribution, kernel and uptime, then the nine tables below.
///
/// While its commands run, LANG and LC_ALL hold the locale of the translator's language, so no other thread may use the
/// environment meanwhile. Each gets its old value back; one that was not set keeps the report's locale.
VEX_EXPORT std::string hwxGetOsInfo();

/// The empty text: Linux has nothing to report here.
VEX_EXPORT std::string hwxGetOsPerformanceInfo();

/// Appends the property "vendor" and the table "Distribution", from the first release file that holds any text.
VEX_EXPORT void addVendorDistributionInfo(XmlObject& parent);

// The tables of the report. Each function appends one structure, unless its source gives no text.

VEX_EXPORT void addModules(XmlObject& parent);
VEX_EXPORT void addMounts(XmlObject& parent);
VEX_EXPORT void addFileSystemUsage(XmlObject& parent);
VEX_EXPORT void addFstab(XmlObject& parent);
VEX_EXPORT void addRoute(XmlObject& parent);
VEX_EXPORT void addMemInfo(XmlObject& parent);
VEX_EXPORT void addSwap(XmlObject& parent);
VEX_EXPORT void addPs(XmlObject& parent);
/// Leaves "chkconfig.info" behind in the working directory.
VEX_EXPORT void addChkconfigInfo(XmlObject& parent);

// Further tables, for a client's own reports.

VEX_EXPORT void addBootLog(XmlObject& parent);
/// Leaves "crontab.info" behind in the working directory.
VEX_EXPORT void addCrontabInfo(XmlObject& parent);
VEX_EXPORT void addStaticModuleInfo(XmlObject& parent);
VEX_EXPORT void addIfConfig(XmlObject& parent);

/// Appends one property for each line that is not empty, after the first `skip` of them. Its value is the line's words,
/// with one blank between them.
///
/// It is named by the word in `keyColumn` (from 0), by nothing when the line is shorter, and "row0", "row1"... when the
/// column is -1. With `header` the first is named "header". `dropKey` leaves the key out of the value, and every later
/// word that equals it.
VEX_EXPORT void addMultiLineTable(XmlObject& table, std::string text, int keyColumn, bool header, int skip,
                                  bool dropKey);

/// Appends the property without the line ends that close its value, unless nothing is left then.
VEX_EXPORT void addPropIfNotEmpty(XmlObject& parent, std::string name, std::string caption, std::string value);

/// The whole file, or the empty text.
VEX_EXPORT std::string openFile(std::string path);

/// What a command line of the shell writes to standard output, whatever its exit status.
VEX_EXPORT std::string openProc(std::string command);

/// The rest of the stream, which stays open.
VEX_EXPORT std::string readFile(FILE* stream);
