/*
 * Binds the startup/shutdown service to the host: the constructor stores the controlling object,
 * the three IPMUnknown calls are forwarded to it, and create, destroy and size are the operations
 * of its implementation record.
 */
#include "plugin/ZefstartShut.h"

#include "service/Forwarding.h"

static_assert(sizeof(ZefstartShut) == 16, "the host sizes the object by ZefstartShutSize");

ZefstartShut::ZefstartShut(IPMUnknown* controllingObject) noexcept
    : CPMUnknown<IStartupShutdownService>(controllingObject) {}

IPMUnknown* ZefstartShut::QueryInterface(PMIID interfaceID) {
    return ForwardQueryInterface(fControllingObject, interfaceID);
}
void ZefstartShut::AddRef() { ForwardAddRef(fControllingObject); }
void ZefstartShut::Release() { ForwardRelease(fControllingObject); }

IPMUnknown* CreateZefstartShut(IPMUnknown* controllingObject) { return new ZefstartShut(controllingObject); }

void DestroyZefstartShut(IPMUnknown* object) {
    // The object must be one returned by CreateZefstartShut, since the downcast from IPMUnknown
    // relies on it, and the delete runs through the interface's virtual destructor.
    delete static_cast<IStartupShutdownService*>(static_cast<ZefstartShut*>(object));
}

int ZefstartShutSize() { return sizeof(ZefstartShut); }
