#include "vm/osi/LocalConfig.h"

#include "base/FileDescriptor.h"
#include "vm/osi/private/config/ConfigText.h"
#include "vm/osi/private/text/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vex;
using namespace vex::osi;

namespace {

bool fillCopy(FileDescriptor copy, const struct stat& original, std::string_view text)
{
    // Only root may give a file away. For anyone else the copy stays their own, which is no reason to fail.
    [[maybe_unused]] const int givenAway = fchown(copy.get(), original.st_uid, original.st_gid);

    return fchmod(copy.get(), original.st_mode & ACCESSPERMS) == 0 && copy.writeAll(text) && fsync(copy.get()) == 0 &&
           copy.close();
}

// Where a file is written before it takes the place of the old one.
std::string copyOf(const std::string& path)
{
    return path + ".$$$";
}

bool replaceFile(const std::string& path, std::string_view text)
{
    // A path such as "/dev/null" must not turn into a plain file.
    struct stat original {};
    if (stat(path.c_str(), &original) != 0 || !S_ISREG(original.st_mode))
        return false;

    const std::string copyPath = copyOf(path);
    unlink(copyPath.c_str());
    FileDescriptor copy = FileDescriptor::open(copyPath, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!copy)
        return false;

    const bool replaced = fillCopy(std::move(copy), original, text) && rename(copyPath.c_str(), path.c_str()) == 0;
    if (!replaced)
        unlink(copyPath.c_str());
    return replaced;
}

} // namespace

char* strim(char* text)
{
    storeText({text, std::strlen(text) + 1}, trimSetting(text));
    return text;
}

std::string GetLocalConfigString(const std::string& path, const std::string& section, const std::string& key,
                                 const std::string& defaultValue)
{
    const std::string text = readFile(path).value_or("");
    const std::vector<std::string_view> values = findSetting(text, {section, key});
    return values.empty() ? defaultValue : std::string(values.front());
}

unsigned long GetLocalConfigString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                   unsigned long size, const char* path)
{
    const std::string text = readFile(path).value_or("");
    for (const std::string_view value : findSetting(text, {section, key})) {
        if (!value.empty())
            return storeText({buffer, size}, value);
    }
    return storeText({buffer, size}, defaultValue);
}

bool WriteLocalConfigString(const char* section, const char* key, const char* value, const char* path)
{
    if (contains(section, "\n") || contains(key, "\n") || contains(value, "\n"))
        return false;

    if (const std::optional<std::string> text = readFile(path))
        return replaceFile(path, withSetting(*text, {section, key}, value));

    // Clients create their file by writing twice. A copy that an earlier write left behind goes all the same.
    if (errno == ENOENT) {
        unlink(copyOf(path).c_str());
        appendToFile(path, "");
    }
    return false;
}

void DeleteLocalConfigString(const std::string& path, const std::string& section, const std::string& key)
{
    const std::string text = readFile(path).value_or("");
    if (const std::string kept = withoutSetting(text, {section, key}); kept.size() != text.size())
        replaceFile(path, kept);
}
