// The files in which the PCI summary and the sensor summary are kept from one call to the next.
#pragma once

#include "core/XmlObject.h"
#include "support/LinuxNamedSemaphore.h"

namespace vex {

/// The turn to read or write a cache file, held from construction to destruction. There is one turn for all such files
/// among all threads and processes of the program's directory, so its holder must not ask for another summary.
class SummaryCache {
public:
    /// What is left when a write fails. Half a document would make every later call throw.
    enum class AfterFailure { NoFile, EmptyFile };

    explicit SummaryCache(const char* file);

    void store(const XmlObject& summary, AfterFailure leftOver) const;

private:
    const char* m_file;
    LinuxNamedSemaphore m_turn;
};

} // namespace vex
