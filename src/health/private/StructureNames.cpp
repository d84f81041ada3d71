#include "health/StructureNames.h"

#include "base/Ascii.h"
#include "core/Translation.h"
#include "core/internal/Report.h"
#include "health/private/HealthReport.h"

using namespace vex;

char toCap(char c)
{
    return ascii::toUpper(c);
}

char toLower(char c)
{
    return ascii::toLower(c);
}

std::string formatToVariableName(std::string caption)
{
    if (caption.empty())
        return {};

    std::string name(1, toLower(caption.front()));
    bool beginsWord = false;
    for (const char c : std::string_view(caption).substr(1)) {
        if (!ascii::isSpace(c))
            name += beginsWord ? toCap(c) : c;
        beginsWord = ascii::isSpace(c);
    }
    return name;
}

void fillXml(StructData* data, XmlObject& xml)
{
    for (auto properties = data->getProperties(); properties.hasMoreElements();) {
        PropertyData* property = properties.nextElement();
        Data* value = property->data();
        addHealthProperty(xml, property->metaData()->name(), value ? value->getStringValue() : "");
    }
}

XmlObject vex::makeHealthReport(const std::string& caption)
{
    XmlObject report = makeStructure(formatToVariableName(caption), Translate(caption));
    report.AddFlagAttrs(xafTechnical);
    return report;
}

void vex::addHealthProperty(XmlObject& report, const std::string& caption, const std::string& value)
{
    report.AddProperty(formatToVariableName(caption), Translate(caption), value);
}
