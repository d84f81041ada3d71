// The text of a local configuration file, apart from where it is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vex::osi {

struct SettingName {
    std::string_view section;
    std::string_view key;
};

/// The text without blanks and control characters at either end.
std::string_view trimSetting(std::string_view text);

/// Every value of the setting, in order. They are parts of `text`.
std::vector<std::string_view> findSetting(std::string_view text, SettingName name);

std::string withSetting(std::string_view text, SettingName name, std::string_view value);
std::string withoutSetting(std::string_view text, SettingName name);

} // namespace vex::osi
