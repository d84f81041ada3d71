#include "vm/osi/private/hwresio/KernelTables.h"

#include "base/Ascii.h"
#include "base/Split.h"
#include "vm/osi/private/hwresio/DeviceLists.h"
#include "vm/osi/private/text/LineScanner.h"
#include "vm/osi/private/text/Text.h"

#include <algorithm>

namespace vex::osi {
namespace {

constexpr std::size_t kMaxLineLength = 511;

/// Such as "4-edge": the controller's own number of the line, and how it is triggered.
bool isPinAndTrigger(std::string_view word)
{
    std::string_view pin, trigger;
    return LineScanner(word).runOf(kDigits, pin).expect("-").rest(trigger) &&
           std::ranges::all_of(trigger, ascii::isLetter);
}

// After the number come a count for each processor and the controller, in an older or a newer form:
//
//      16:   204   0   IO-APIC-level  uhci_hcd:usb1, eth0
//      16:   204   0   IO-APIC  16-fasteoi  uhci_hcd:usb1, eth0
std::string ownersOfInterrupt(std::span<const std::string_view> words)
{
    const auto controller =
        std::ranges::find_if_not(words, [](std::string_view word) { return consistsOf(word, kDigits); });
    if (controller == words.end())
        return {};

    auto word = controller + 1;
    if (word != words.end() && isPinAndTrigger(*word))
        ++word;
    if (word == words.end())
        return std::string(*controller);

    std::string owners;
    for (; word != words.end(); ++word)
        owners += *word;
    return owners;
}

bool beginsFunction(std::string_view line)
{
    int number = 0;
    LineScanner scanner(line);
    scanner.expect(" Bus").decimal(number).expect(", device").decimal(number).expect(", function").decimal(number);
    return static_cast<bool>(scanner);
}

std::optional<std::string> nameOfFunction(std::string_view line)
{
    std::string_view deviceClass, description;
    if (!LineScanner(line).expect(" ").upTo(':', deviceClass).expect(": ").upTo('(', description))
        return std::nullopt;
    description = description.substr(0, description.find(" Unknown device--Test"));
    return std::string(description).append(" ").append(deviceClass);
}

void addListedResources(std::string_view line, std::vector<HrvResource>& resources)
{
    const auto addRange = [&](HwResCode type, LineScanner scanner) {
        std::uint64_t start = 0, end = 0;
        if (!scanner.expect(" at 0x").hexadecimal(start).expect(" [0x").hexadecimal(end))
            return false;
        resources.push_back(rangeResource(type, start, end));
        return true;
    };

    int number = 0;
    std::string_view first;
    const LineScanner afterFirst = LineScanner(line).word(first);
    if ((first == "I/O" && addRange(HwResIo, afterFirst)) ||
        addRange(HwResMemory, LineScanner(afterFirst).decimal(number).expect(" bit memory")))
        return;

    const std::vector<std::string_view> words = splitWords(line, kWhiteSpace);
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i - 1] == "IRQ" && LineScanner(words[i]).decimal(number))
            resources.push_back(numberedResource(HwResIrq, number));
    }
}

} // namespace

std::vector<Ownership> parseInterrupts(std::string_view text)
{
    std::vector<Ownership> interrupts;
    for (const std::string_view line : splitLines(text)) {
        const std::vector<std::string_view> words = splitWords(line, kWhiteSpace);
        int number = 0;
        if (words.empty() || !consistsOf(words[0], "0123456789:") || !LineScanner(words[0]).decimal(number))
            continue;

        const std::string owners = ownersOfInterrupt(std::span(words).subspan(1));
        for (const std::string_view owner : splitWords(owners, ","))
            interrupts.push_back({static_cast<unsigned>(number), std::string(owner)});
    }
    return interrupts;
}

std::vector<Ownership> parseDmaChannels(std::string_view text)
{
    std::vector<Ownership> channels;
    for (const std::string_view line : splitLines(text, kMaxLineLength)) {
        int number = 0;
        if (std::string_view owner; LineScanner(line).decimal(number).expect(": ").rest(owner))
            channels.push_back({static_cast<unsigned>(number), std::string(owner)});
    }
    return channels;
}

std::vector<RangeLine> parseRanges(std::string_view text)
{
    std::vector<RangeLine> lines;
    for (const std::string_view line : splitLines(text, kMaxLineLength)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;

        Range range;
        range.depth = (line.find_first_not_of(' ') + 1) / 2;
        LineScanner scanner(line);
        scanner.hexadecimal(range.start).expect("-").hexadecimal(range.end).expect(" : ").rest(range.owner);
        lines.push_back({colon, scanner ? std::optional(range) : std::nullopt});
    }
    return lines;
}

std::vector<ListedFunction> parsePciList(std::string_view text)
{
    enum class Expecting { Function, Name, Resources } expecting = Expecting::Function;

    std::vector<ListedFunction> functions;
    for (const std::string_view line : splitLines(text)) {
        if (expecting == Expecting::Name) {
            const std::optional<std::string> name = nameOfFunction(line);
            if (name)
                functions.push_back({*name, {}});
            expecting = name ? Expecting::Resources : Expecting::Function;
        } else if (beginsFunction(line)) {
            expecting = Expecting::Name;
        } else if (expecting == Expecting::Resources) {
            addListedResources(line, functions.back().resources);
        }
    }
    return functions;
}

} // namespace vex::osi
