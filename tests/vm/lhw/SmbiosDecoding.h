// What the tests of the SMBIOS decoders share. They show a property as the line "name | caption | value | raw", where
// a `raw` that reads "Not available" is left out.
#pragma once

#include "core/XmlObject.h"
#include "tests/machine/SmbiosTable.h"
#include "tests/machine/TestBed.h"

#include <map>

namespace vex::test {

struct SmbiosVersion {
    unsigned char majorNumber = 2;
    unsigned char minorNumber = 7;
};

/// An element with all that the structure adds to a report. The structure fills an allocation of its own, so that
/// the sanitizer sees any read outside it.
XmlObject reportOf(const std::string& structure, SmbiosVersion version = {});

/// The structure's own element, as "name | caption", and below it a line for each property. Every line is preceded by
/// a line break, as in a raw string literal that begins with one. Empty when the structure adds nothing.
std::string decoded(const std::string& structure, SmbiosVersion version = {});

/// The names of the structure's properties, with a blank between them.
std::string namesOf(const std::string& structure, SmbiosVersion version = {});

/// "value | raw" of its first property of that name, or "absent".
std::string valueOf(const std::string& structure, const std::string& name, SmbiosVersion version = {});

/// What one property reads, as valueOf() shows it, when hexadecimal `bytes` are laid over the structure at `offset`.
struct FieldCases {
    std::string name;
    unsigned offset;
    std::vector<std::pair<std::string, std::string>> bytesAndValues;
};
void expectFields(const SmbiosStructure& structure, const std::vector<FieldCases>& fields, SmbiosVersion version = {});

/// Switches the process to a language that has these translations. The test begins with RUN_IN_OWN_PROCESS().
void translateWith(const std::map<std::string, std::string>& translations);

} // namespace vex::test
