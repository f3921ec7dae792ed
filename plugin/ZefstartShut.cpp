#include "plugin/ZefstartShut.h"

#include "host/K2Memory.h"
#include "service/Forwarding.h"

static_assert(sizeof(ZefstartShut) == 16, "the host sizes the object by ZefstartShutSize");

ZefstartShut::ZefstartShut(IPMUnknown* controllingObject) noexcept
    : CPMUnknown<IStartupShutdownService>(controllingObject) {}

IPMUnknown* ZefstartShut::QueryInterface(PMIID interfaceID) {
    return ForwardQueryInterface(fControllingObject, interfaceID);
}
void ZefstartShut::AddRef() { ForwardAddRef(fControllingObject); }
void ZefstartShut::Release() { ForwardRelease(fControllingObject); }

void* ZefstartShut::operator new(std::size_t bytes) { return K2Memory::RTLCompatibleNewDelegate(bytes); }
void ZefstartShut::operator delete(void* block) noexcept { K2Memory::RTLCompatibleDeleteDelegate(block); }

IPMUnknown* CreateZefstartShut(IPMUnknown* controllingObject) { return new ZefstartShut(controllingObject); }

void DestroyZefstartShut(IPMUnknown* object) {
    delete static_cast<IStartupShutdownService*>(static_cast<ZefstartShut*>(object));
}

int ZefstartShutSize() { return sizeof(ZefstartShut); }
