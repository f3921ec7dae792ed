// The host's component model: the root interface, the base template of an
// implementation, and the interface IDs the stand-in host uses.
#pragma once

#include "host/HostApi.h"

// Root of every interface. An implementation forwards all three to its
// controlling object, which holds the one reference count of the object.
class HOST_API IPMUnknown {
public:
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;
};

// Base of an implementation of Interface: it holds the controlling object the
// host hands to the create operation, not owned and possibly null.
template <class Interface>
class CPMUnknown : public Interface {
protected:
    explicit CPMUnknown(IPMUnknown* controllingObject) noexcept : fControllingObject(controllingObject) {}
    IPMUnknown* fControllingObject;
};

// Interface IDs of the host.
inline constexpr PMIID kIPMUnknownIID = 1;
inline constexpr PMIID kFactoryRegistrarIID = 260;
inline constexpr PMIID kControllingObjectIID = 306;
inline constexpr PMIID kStartupShutdownServiceIID = 0x0311;
