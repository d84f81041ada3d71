#pragma once

#include "support/Export.h"

#include <cstdio>

/// Reads a text file line by line. It closes the file when it is destroyed.
class VEX_EXPORT txtFile {
public:
    txtFile();
    /// Opens the file for reading, if it can.
    explicit txtFile(char* name);
    txtFile(const txtFile&) = delete;
    txtFile& operator=(const txtFile&) = delete;
    virtual ~txtFile();

    /// Closes the file that is open, and opens this one in a mode of fopen. Answers 1, or 0 when it cannot.
    int open(char* name, char* mode);
    void close();

    /// Stores the next line, or as much of it as fits `size` bytes, and answers `buffer`. Answers null at the end of
    /// the file and when none is open.
    char* ReadString(char* buffer, int size);

private:
    std::FILE* m_stream = nullptr;
};
