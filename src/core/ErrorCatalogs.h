// The message, code and repair advice that a front end shows for a VexError.
//
// An error catalog is the file NAME.err.xml, which TranslatorAddCatalog loads:
//
//     <errors>
//       <message name="M">English message</message>
//       <repair name="R">English advice</repair>
//       <device class="Device">
//         <test name="Test"><error message="M" repair="R" code="012345"/></test>
//       </device>
//     </errors>
//
// An error may name the messages and repairs of its own and of earlier catalogs. Names are case-sensitive, and the
// first of a name wins: a second device of one class is dropped whole. Texts are not copied but point at the
// translator's entries, so that a translation loaded later still reaches them.
//
// There is no lock. Load the catalogs at start-up; after that, any thread may cross-reference.
#pragma once

#include "core/Translation.h"
#include "support/Export.h"

#include <set>
#include <string>
#include <utility>

class ErrorCrossReference;
class VexError;

/// Orders pairs by their first members alone.
struct paircomparefirst {
    template <typename Pair>
    bool operator()(const Pair& a, const Pair& b) const
    {
        return a.first < b.first;
    }
};

namespace xmlerr {

/// One error of a test. Only those that ErrorCrossReference stores follow the translator's entries when these move;
/// a copy is valid until the next catalog is loaded.
class VEX_EXPORT Error {
public:
    /// Either entry may be null. An error without a message can never be found.
    Error(const StringTranslator::Entry* message, const StringTranslator::Entry* repair, const std::string& code);

    /// The translation, else the English text, else the empty text.
    const std::string& GetMessage() const;
    const std::string& GetRepair() const;
    const std::string& GetCode() const { return m_code; }

    /// These look at the English text of the message only. An error without a message comes first.
    bool operator<(const Error& other) const;
    bool operator==(const Error& other) const;

    static const std::string emptyString;

private:
    friend class ::ErrorCrossReference;

    // They are redirected inside a set, to entries of the same English text.
    mutable const StringTranslator::Entry* m_message;
    mutable const StringTranslator::Entry* m_repair;
    std::string m_code;
};

class VEX_EXPORT Test {
public:
    explicit Test(const std::string& name) : m_name(name) {}

    const std::string& GetName() const { return m_name; }
    bool operator<(const Test& other) const { return m_name < other.m_name; }

    /// Keeps a copy, unless there is an error with that message.
    void AddError(const Error& error) { m_errors.insert(error); }

    /// The error whose message has that English text, or null.
    const Error* FindError(const std::string& text) const;

private:
    friend class ::ErrorCrossReference;

    std::string m_name;
    std::set<Error> m_errors;
};

class VEX_EXPORT Device {
public:
    explicit Device(const std::string& name) : m_name(name) {}

    const std::string& GetName() const { return m_name; }
    bool operator<(const Device& other) const { return m_name < other.m_name; }

    /// Keeps a copy, unless there is a test of that name.
    void AddTest(const Test& test) { m_tests.insert(test); }

    /// The test of that name, or null.
    const Test* FindTest(const std::string& name) const;

private:
    friend class ::ErrorCrossReference;

    std::string m_name;
    std::set<Test> m_tests;
};

} // namespace xmlerr

/// The loaded error catalogs. Before Initialize, every function does nothing and finds nothing. What they answer
/// belongs to the catalogs and lasts until these or the translator are initialised again.
class VEX_EXPORT ErrorCrossReference {
public:
    /// A name and the translator's entry for its text.
    using NamedText = std::pair<std::string, const StringTranslator::Entry*>;

    /// Empties the catalogs and switches them on.
    static void Initialize();

    /// A missing file adds nothing. A malformed one throws std::runtime_error and adds nothing either.
    static void AddCatalog(const std::string& name);

    /// These answer what is stored under the name, which is the earlier text when there was one.
    static const NamedText* AddErrorMessage(const std::string& name, const std::string& text);
    static const NamedText* AddErrorRepair(const std::string& name, const std::string& text);
    static const xmlerr::Device* AddDevice(const xmlerr::Device& device);

    static const StringTranslator::Entry* FindErrorMessage(const std::string& name);
    static const StringTranslator::Entry* FindErrorRepair(const std::string& name);
    static const xmlerr::Device* FindDevice(const std::string& name);

    /// Makes all that points at the old entry point at the new one, which has the same English text.
    static void ReplaceReferences(const StringTranslator::Entry* newEntry, const StringTranslator::Entry* oldEntry);

    /// Finds the error by its message and gives it those of the catalog's message, code and repair that are not
    /// empty. The device "frontEnd" stands in for an unknown device, and a device's test "frontEnd" for an unknown
    /// test.
    static void VexErrorCrossRef(VexError& error, const std::string& device, const std::string& test);

private:
    friend class StringTranslator;

    static void Clear();
};

/// The same as ErrorCrossReference::VexErrorCrossRef.
VEX_EXPORT void VexErrorCrossRef(VexError& error, const std::string& device, const std::string& test);
