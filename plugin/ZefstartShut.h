// The startup/shutdown service: registered so the host starts and stops the
// plug-in with the others; both operations do nothing.
#pragma once

#include <cstddef>

#include "host/IStartupShutdownService.h"

class ZefstartShut final : public CPMUnknown<IStartupShutdownService> {
public:
    explicit ZefstartShut(IPMUnknown* controllingObject) noexcept;
    ~ZefstartShut() override = default;

    IPMUnknown* QueryInterface(PMIID interfaceID) override;
    void AddRef() override;
    void Release() override;

    void Startup() override {}
    void Shutdown() override {}

    // Objects live in the host allocator, so deleting one through the virtual
    // destructor releases it there.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;
};

// The operations of the kZefstartShutImpl record.
IPMUnknown* CreateZefstartShut(IPMUnknown* controllingObject);
void DestroyZefstartShut(IPMUnknown* object);
int ZefstartShutSize();
