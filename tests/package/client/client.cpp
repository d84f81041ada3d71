#include <vexcommon.h>

#include <iostream>

// A program's own support functions take precedence over those of libvexsupport.
int lockfile(int)
{
    std::cout << "locked ";
    return 0;
}

int main()
{
    XmlObject report("<structure/>");
    report.AddPropFmt("speed", "Speed", "%d MHz", 2400, xafTechnical);
    report.SaveToFile("report.xml", false);
    std::cout << report.GetXpathValue("property[@name='speed']/@value", "") << ' ' << FileExists("report.xml") << '\n';
}
