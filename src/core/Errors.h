// The library's own failures, thrown by value or embedded in a report as XML.
//
// They do not derive from std::exception: to catch everything, catch VexWarning as well. They are plain values.
// Rendering and cross-referencing read the catalogs, so neither may run while another thread loads one.
#pragma once

#include "core/XmlObject.h"
#include "support/Export.h"

#include <string>

class VEX_EXPORT VexWarning {
public:
    /// The message is English, and is translated when it is rendered. The detail is free text and never is.
    VexWarning(const std::string& message, const std::string& detail);

    /// <warning caption="translated message">detail</warning>
    virtual XmlObject MakeXmlObject() const;
    virtual ~VexWarning();

    /// The message as it is stored.
    const std::string& GetCaption() const;

    /// The text of what MakeXmlObject answers.
    std::string GetXml() const;

protected:
    std::string m_message;
    std::string m_detail;
};

class VEX_EXPORT VexError : public VexWarning {
public:
    /// The seed is the value with which a test can be repeated, or empty. The error code starts as "000000".
    VexError(const std::string& message, const std::string& detail, const std::string& seed);

    /// <error caption="..." time="..." errorCode="..." Seed="...">detail<repairAction>...</repairAction></error>,
    /// without the code, seed and repair when those are empty. The time is that of this call.
    XmlObject MakeXmlObject() const override;
    ~VexError() override;

    /// "error"
    virtual std::string GetTagName() const;

    /// Takes the message, code and repair advice that the error catalogs hold for this error of that device and test.
    /// An error that they do not know stays as it is.
    void CrossReference(const std::string& device, const std::string& test);

protected:
    friend class ErrorCrossReference;

    std::string m_errorCode = "000000";
    std::string m_repairText;
    std::string m_seed;
};

/// The error that client programs raise. It has no seed.
class VEX_EXPORT FrontendError : public VexError {
public:
    FrontendError(const std::string& message, const std::string& detail);
    ~FrontendError() override;
};
