/*
 * Times the parsing, writing and querying of XML against other libraries, and the growth of two
 * operations from 10,000 to 100,000 siblings. The peers work on the same generated report, which
 * is built once and kept. Where reading is not the subject, the tree is parsed before the clock
 * starts. One ratio is not a time: it weighs the memory of a parsed tree against its text.
 */
#include "bench/Ratios.h"
#include "core/Strings.h"
#include "core/XmlObject.h"

#include <libxml/parser.h>
#include <malloc.h>
#include <pugixml.hpp>
#include <tinyxml2.h>

namespace vex::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

// About 1 MB: 200 structures of 50 properties.
std::string makeReport()
{
    XmlObject root("<structure name='report' caption='Report'/>");
    for (int index = 0; index < 200; ++index) {
        XmlObject& structure = *root.AddObject(XmlObject(strprintf("<structure name='device%d' type='17'/>", index)));
        for (int field = 0; field < 50; ++field) {
            structure.AddProperty(strprintf("field%d", field), strprintf("Caption of the Device's Field %d", field),
                                  index, xafTechnical);
        }
    }
    return root.GetXmlString();
}

const std::string& report()
{
    static const std::string text = makeReport();
    return text;
}

pugi::xml_document reportInPugixml()
{
    pugi::xml_document document;
    document.load_string(report().c_str());
    return document;
}

XmlObject withProperties(long count)
{
    XmlObject element("<structure/>");
    for (long i = 0; i < count; ++i)
        element.AddProperty("name", "Caption", "value");
    return element;
}

void parse(State& state)
{
    for (auto _ : state)
        DoNotOptimize(XmlObject(report()));
}
BENCHMARK(parse);

void parseWithTinyxml2(State& state)
{
    for (auto _ : state)
        DoNotOptimize(tinyxml2::XMLDocument().Parse(report().c_str(), report().size()));
}
BENCHMARK(parseWithTinyxml2);

void parseWithLibxml2(State& state)
{
    for (auto _ : state)
        xmlFreeDoc(xmlReadMemory(report().c_str(), static_cast<int>(report().size()), nullptr, nullptr, 0));
}
BENCHMARK(parseWithLibxml2);

void write(State& state)
{
    const XmlObject root(report());
    for (auto _ : state)
        DoNotOptimize(root.GetXmlString());
}
BENCHMARK(write);

void writeWithPugixml(State& state)
{
    struct StringWriter : pugi::xml_writer {
        // pugixml hands over its output in pieces, so each is appended to those before.
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
        std::string text;
    };

    const pugi::xml_document document = reportInPugixml();
    for (auto _ : state) {
        StringWriter writer;
        document.save(writer, "  ");
        DoNotOptimize(writer.text);
    }
}
BENCHMARK(writeWithPugixml);

void query(State& state)
{
    const XmlObject root(report());
    // Every property of a structure holds the structure's index, so only the last of the 200
    // matches and none can be passed over. If nothing matched, at() would throw.
    for (auto _ : state)
        DoNotOptimize(root.FindMatchingObjects("structure", "$field49='199'").at(0));
}
BENCHMARK(query);

void queryWithPugixml(State& state)
{
    const pugi::xml_document document = reportInPugixml();
    // The same condition in XPath: a property is a child element with a name and a value. The
    // expression is passed as text, so it is compiled anew in each round, just as the query above
    // is given as text.
    for (auto _ : state)
        DoNotOptimize(document.first_child().select_nodes("structure[property[@name='field49' and @value='199']]"));
}
BENCHMARK(queryWithPugixml);

void addProperties(State& state)
{
    for (auto _ : state)
        DoNotOptimize(withProperties(state.range(0)));
}
BENCHMARK(addProperties)->Arg(10000)->Arg(100000);

void parseSiblings(State& state)
{
    // Only the parsing is timed here. The tree that yields the text is built and written
    // beforehand.
    const std::string text = withProperties(state.range(0)).GetXmlString();
    for (auto _ : state)
        DoNotOptimize(XmlObject(text));
}
BENCHMARK(parseSiblings)->Arg(10000)->Arg(100000);

double treeSizeOverTextSize()
{
    const std::string& text = report();
    // The text must exist before this reading, or its own memory would be counted as the tree's.
    // uordblks leaves out blocks that malloc obtains through mmap, so the figure is complete only
    // because main turns those off.
    const std::size_t before = mallinfo2().uordblks;
    const XmlObject root(text);
    return static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(text.size());
}

// A bound below 1 demands a lead: with 0.7, parsing may take at most 70 percent of the time of
// tinyxml2. The 7 in the last line allows 7 bytes of tree for each byte of text.
const Ratio kRatios[] = {
    {"XML: parse and free, against tinyxml2", "parse", "parseWithTinyxml2", 0.7},
    {"XML: parse and free, against libxml2", "parse", "parseWithLibxml2", 0.5},
    {"XML: GetXmlString, against pugixml", "write", "writeWithPugixml", 1},
    {"XML: FindMatchingObjects, against pugixml's XPath", "query", "queryWithPugixml", 1},
    {"XML: 100,000 AddProperty, against 10,000", "addProperties/100000", "addProperties/10000", 15},
    {"XML: parsing 100,000 siblings, against 10,000", "parseSiblings/100000", "parseSiblings/10000", 15},
    {"XML: memory of the tree, against its text", treeSizeOverTextSize, 7},
};

} // namespace
} // namespace vex::bench
