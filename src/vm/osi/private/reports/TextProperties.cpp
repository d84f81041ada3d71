// Turning the text of a file or command into properties.
#include "vm/osi/OsInfo.h"

#include "base/Split.h"

#include <algorithm>

using namespace vex;

namespace {

constexpr int kNumberedRows = -1;
constexpr std::string_view kLineEnds = "\r\n";

struct Row {
    std::string key;
    std::string value;
};

Row splitRow(std::string_view line, std::size_t index, int keyColumn, bool dropKey)
{
    Row row;
    if (keyColumn == kNumberedRows)
        row.key = "row" + std::to_string(index);

    long column = 0;
    for (const std::string_view word : splitWords(line, " \t")) {
        if (column++ == keyColumn)
            row.key = word;
        if (dropKey && word == row.key)
            continue;
        if (!row.value.empty())
            row.value += ' ';
        row.value += word;
    }
    return row;
}

} // namespace

void addMultiLineTable(XmlObject& table, std::string text, int keyColumn, bool header, int skip, bool dropKey)
{
    const std::vector<std::string_view> lines = splitWords(text, kLineEnds);
    const std::size_t first = std::max(skip, 0);
    for (std::size_t index = 0; first + index < lines.size(); ++index) {
        Row row = splitRow(lines[first + index], index, keyColumn, dropKey);
        if (header && index == 0)
            row.key = "header";
        table.AddProperty(row.key, row.key, row.value);
    }
}

void addPropIfNotEmpty(XmlObject& parent, std::string name, std::string caption, std::string value)
{
    if (const std::size_t last = value.find_last_not_of(kLineEnds); last != std::string::npos)
        parent.AddProperty(name, caption, value.substr(0, last + 1));
}
