#include "vm/osi/TextFile.h"

#include <string>
#include <utility>

txtFile::txtFile() = default;

txtFile::txtFile(char* name)
{
    char mode[] = "r";
    open(name, mode);
}

txtFile::~txtFile()
{
    close();
}

int txtFile::open(char* name, char* mode)
{
    close();
    // "e" keeps the descriptor from the host program's children.
    m_stream = std::fopen(name, (std::string(mode) + 'e').c_str());
    return m_stream ? 1 : 0;
}

void txtFile::close()
{
    if (m_stream)
        std::fclose(std::exchange(m_stream, nullptr));
}

char* txtFile::ReadString(char* buffer, int size)
{
    return m_stream && size > 0 ? std::fgets(buffer, size, m_stream) : nullptr;
}
