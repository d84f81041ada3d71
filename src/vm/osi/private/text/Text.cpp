#include "vm/osi/private/text/Text.h"

#include "base/FileDescriptor.h"
#include "machine/Machine.h"

#include <algorithm>

namespace vex::osi {

std::string systemText(std::string_view path)
{
    return readFile(machine::systemPath(path)).value_or("");
}

std::size_t storeText(std::span<char> field, std::string_view text)
{
    if (field.empty())
        return 0;
    const std::size_t length = std::min(text.size(), field.size() - 1);
    std::char_traits<char>::move(field.data(), text.data(), length);
    field[length] = '\0';
    return length;
}

} // namespace vex::osi
