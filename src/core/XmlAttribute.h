#pragma once

#include "core/Persistent.h"
#include "support/Export.h"

#include <iosfwd>
#include <string>
#include <string_view>

/// A name and a value on an XmlObject.
class VEX_EXPORT XmlAttribute : public Persistent {
public:
    XmlAttribute() = default;
    explicit XmlAttribute(std::string_view name, std::string_view value = {}) : m_name(name), m_value(value) {}

    const std::string& GetName() const { return m_name; }
    const std::string& GetValue() const { return m_value; }

    /// Octal for base 8 and lower-case hexadecimal for 16, both of the 32-bit pattern; else decimal.
    void SetValue(int value, int base);

    /// Six significant digits, as "%g" writes them.
    void SetValue(double value);

    /// These look at the names only, without regard to case.
    bool operator==(const XmlAttribute& other) const;
    bool operator<(const XmlAttribute& other) const;

    void ReadAndWrite(ptstream& stream, direction dir, unsigned int version) override;
    void CopyFromPointer(const Persistent* other) override;
    const char* GetRealClassName() const override;
    Persistent* CreateCopy() const override;

private:
    friend class XmlObject;

    std::string m_name;
    std::string m_value;
};

/// Writes name="value" with the value escaped, or nothing when the name is empty.
VEX_EXPORT std::ostream& operator<<(std::ostream& out, const XmlAttribute& attribute);
