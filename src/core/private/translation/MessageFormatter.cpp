/*
 * Fills numbered placeholders such as {0} with the caller's arguments, in one pass from left to
 * right. Inserted arguments are not scanned again.
 */
#include "core/MessageFormatter.h"

#include "core/StringParseUtility.h"

#include <stdexcept>

namespace {

constexpr long kNoArgument = -1;

long argumentNumber(const std::string& placeholder)
{
    try {
        return StringParseUtility::ParseLong(StringParseUtility::Trim(placeholder), 10);
    } catch (const std::invalid_argument&) {
        // ParseLong's range errors are runtime errors and its other refusals logic errors, so two
        // handlers are needed.
        return kNoArgument;
    } catch (const std::runtime_error&) {
        return kNoArgument;
    }
}

} // namespace

MessageFormatter::MessageFormatter(const std::string& format) : m_format(format) {}

MessageFormatter::~MessageFormatter() = default;

std::string MessageFormatter::FormatMessage(const std::string* args, int count) const
{
    std::string message;
    for (std::size_t at = 0; at < m_format.size(); ++at) {
        if (m_format[at] == '\\') {
            message.append(m_format, ++at, 1);
        } else if (m_format[at] != '{') {
            message += m_format[at];
        } else if (const std::size_t close = m_format.find('}', at); close != std::string::npos) {
            const long number = argumentNumber(m_format.substr(at + 1, close - at - 1));
            if (number >= 0 && number < count) {
                message += args[number];
                at = close;
            } else {
                // Only the brace is copied, and the scan goes on behind it: in {x{0} the 0 is
                // still filled in.
                message += '{';
            }
        }
    }
    return message;
}
