#include "support/Files.h"

#include <cerrno>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::string GetProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "." : program.parent_path().string();
}

int lockfile(int fd)
{
    return static_cast<int>(TEMP_FAILURE_RETRY(flock(fd, LOCK_EX)));
}

int unlockfile(int fd)
{
    return flock(fd, LOCK_UN);
}
