// What the stand-in host knows of the reading plug-in: what a real host would
// read from the plug-in's resource. The plug-in's code fixes none of these.
#pragma once

#include <vector>

#include "host/PlugInHost.h"
#include "plugin/ImplementationIDs.h"

inline constexpr PluginID kReadingPlugInID = 0x0051E500;
inline constexpr PMIID kQuendalDataIID = 0x1E5D10;

inline std::vector<host::HostClass> ReadingPlugInClasses() {
    return {{kRubydataImpl, kQuendalDataIID}, {kZefstartShutImpl, kStartupShutdownServiceIID}};
}
