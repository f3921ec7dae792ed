// The plug-in frame: the part of the host's SDK compiled into every plug-in.
// It owns the plug-in object that the exported GetPlugIn returns and hands the
// plug-in's registration records to the host when asked.
#pragma once

#include "host/HostApi.h"

class IPlugIn {
public:
    // Registers every record of the plug-in's list, in list order, under pluginID.
    virtual void Register(PluginID pluginID) = 0;

protected:
    ~IPlugIn() = default;
};

extern "C" HOST_API IPlugIn* GetPlugIn();
using GetPlugInProc = IPlugIn* (*)();
