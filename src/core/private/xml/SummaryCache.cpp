#include "core/internal/SummaryCache.h"

#include "support/Files.h"

#include <filesystem>

namespace vex {
namespace {

// Other programs of the directory know the lock by this number.
constexpr unsigned kCacheSemaphore = 300;

} // namespace

SummaryCache::SummaryCache(const char* file) : m_file(file), m_turn(GetProgramDirectory(), kCacheSemaphore, true, 1) {}

void SummaryCache::store(const XmlObject& summary, AfterFailure leftOver) const
{
    if (summary.SaveToFile(m_file))
        return;

    std::error_code ignored;
    if (leftOver == AfterFailure::NoFile)
        std::filesystem::remove(m_file, ignored);
    else
        std::filesystem::resize_file(m_file, 0, ignored);
}

} // namespace vex
