// Files of one or more documents, one after the other.
#include "core/XmlObject.h"

#include "base/Ascii.h"
#include "base/FileDescriptor.h"
#include "core/DebugOutput.h"
#include "core/private/xml/Scrambling.h"
#include "support/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace vex;

namespace {

// An XML file that is locked for as long as it is open.
class LockedFile {
public:
    LockedFile(const std::string& path, int flags, bool scrambled) : m_scrambler(Scrambler::forFile(scrambled))
    {
        if (m_scrambler)
            m_file = FileDescriptor::open(path, flags, 0600);
        if (m_file)
            lockfile(m_file.get());
    }

    ~LockedFile()
    {
        if (m_file)
            unlockfile(m_file.get());
    }

    // The plain text up to its first zero byte, or nothing when that is empty or cannot be read.
    std::optional<std::string> read() const
    {
        // A device has no size, and may have no end either.
        if (!m_file || lseek(m_file.get(), 0, SEEK_END) <= 0 || lseek(m_file.get(), 0, SEEK_SET) != 0)
            return std::nullopt;

        std::string text = m_file.readAll().value_or("");
        m_scrambler->unscramble(text);
        text.resize(std::strlen(text.c_str()));
        return text.empty() ? std::nullopt : std::optional(std::move(text));
    }

    bool write(std::string text) const
    {
        // A terminal or a pipe can be neither truncated nor rewound, and needs neither.
        if (!m_file || (ftruncate(m_file.get(), 0) != 0 && errno != EINVAL))
            return false;
        lseek(m_file.get(), 0, SEEK_SET);
        m_scrambler->scramble(text);
        return m_file.writeAll(text);
    }

private:
    std::optional<Scrambler> m_scrambler;
    FileDescriptor m_file;
};

// A document begins where the one before it ends, so it includes the comments and white space between them.
struct Document {
    const char* begin;
    const char* end;
    XmlObject bareRoot;
};

std::optional<Document> scanDocument(const char* begin)
{
    XmlObject root;
    const char* end = root.Parse(begin, nullptr, false, true);
    if (!end || end == begin)
        return std::nullopt;
    return Document{begin, end, std::move(root)};
}

std::optional<Document> findDocument(const std::string& text, int index)
{
    std::optional<Document> document = scanDocument(text.c_str());
    for (; document && index > 0; --index)
        document = scanDocument(document->end);
    return document;
}

bool loadDocument(XmlObject& element, const std::string& text, int index)
{
    const char* begin = text.c_str();
    if (index >= 0) {
        const std::optional<Document> document = findDocument(text, index);
        if (!document)
            return false;
        begin = document->begin;
    }
    element.Parse(begin, nullptr, false, false);
    return true;
}

bool loadIndex(XmlObject& element, const std::string& text, int index)
{
    element.SetTag("xmlIndex");
    if (index < 0) {
        for (auto document = scanDocument(text.c_str()); document; document = scanDocument(document->end))
            element.AddObject(std::move(document->bareRoot));
    } else if (auto document = findDocument(text, index)) {
        element.AddObject(std::move(document->bareRoot));
    }
    return !element.GetObjects().empty();
}

} // namespace

bool XmlObject::SaveToFile(const std::string& path, bool scramble) const
{
    std::string text = GetXmlString();
    return LockedFile(path, O_WRONLY | O_CREAT, scramble).write(std::move(text));
}

bool XmlObject::LoadFromFile(const std::string& path, bool descramble, bool asIndex, int index)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const std::optional<std::string> text = LockedFile(path, O_RDONLY | O_NONBLOCK, descramble).read();
    if (!text)
        return false;

    Clear();
    Detach();
    return asIndex ? loadIndex(*this, *text, index) : loadDocument(*this, *text, index);
}

bool XmlObject::RemoveFromFile(const std::string& path, int index, bool scrambled)
{
    // The parser's first debug line would load diagconfig.xml, which may be the very file that we hold locked.
    if (DebugOutputEnabled())
        getDebugConsole();

    const LockedFile file(path, O_RDWR, scrambled);
    const std::optional<std::string> text = file.read();
    const std::optional<Document> document = text && index >= 0 ? findDocument(*text, index) : std::nullopt;
    if (!document)
        return false;

    const char* rest = document->end;
    while (ascii::isSpace(*rest))
        ++rest;
    return file.write(std::string(text->c_str(), document->begin) + rest);
}
