// The startup/shutdown service: registered so the host starts and stops the
// plug-in with the others; both operations do nothing.
#pragma once

#include "host/IStartupShutdownService.h"
#include "host/K2Memory.h"

// Deleting one through the virtual destructor releases it in the host allocator.
class ZefstartShut final : public CPMUnknown<IStartupShutdownService>, public HostAllocated {
public:
    explicit ZefstartShut(IPMUnknown* controllingObject) noexcept;
    ~ZefstartShut() override = default;

    IPMUnknown* QueryInterface(PMIID interfaceID) override;
    void AddRef() override;
    void Release() override;

    void Startup() override {}
    void Shutdown() override {}
};

// The operations of the kZefstartShutImpl record.
IPMUnknown* CreateZefstartShut(IPMUnknown* controllingObject);
void DestroyZefstartShut(IPMUnknown* object);
int ZefstartShutSize();
