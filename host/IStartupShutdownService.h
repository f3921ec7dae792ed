// The host's interface of a startup/shutdown service.
#pragma once

#include "host/IPMUnknown.h"

class HOST_API IStartupShutdownService : public IPMUnknown {
public:
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    virtual ~IStartupShutdownService() = default;
};
