#include "core/XmlText.h"

#include "core/private/xml/XmlCharacters.h"

namespace vex {
namespace {

struct Entity {
    std::string_view reference;
    char character;
};

constexpr Entity kEntities[] = {
    {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},  {"&apos;", '\''},
    {"&quot;", '"'}, {"&#10;", '\n'}, {"&#13;", '\r'}, {"&#09;", '\t'},
};

// An ampersand that begins no known reference stands for itself.
Entity entityAtStartOf(std::string_view text)
{
    for (const Entity& entity : kEntities) {
        if (text.starts_with(entity.reference))
            return entity;
    }
    return {"&", '&'};
}

} // namespace

std::string convertEntities(std::string_view text)
{
    std::string converted;
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&')) {
        const Entity entity = entityAtStartOf(text.substr(at));
        converted.append(text.substr(0, at)).push_back(entity.character);
        text.remove_prefix(at + entity.reference.size());
    }
    converted.append(text);
    return converted;
}

} // namespace vex

bool IsLegalXmlCharacter(char c)
{
    return vex::isLegalInXml(c);
}

bool IsSpaceCharacter(char c)
{
    return vex::ascii::isSpace(c);
}

std::string ConvertEntitiesToChars(const char* text)
{
    return vex::convertEntities(text ? text : "");
}
