/*
 * Routes the reference-counting calls of both implementations to their controlling object; a null
 * controlling object makes each call do nothing, and a query returns null.
 */
#include "service/Forwarding.h"

IPMUnknown* ForwardQueryInterface(IPMUnknown* controllingObject, PMIID interfaceID) {
    if (controllingObject == nullptr) return nullptr;
    if (interfaceID == kControllingObjectIID) {
        controllingObject->AddRef();
        return controllingObject;
    }
    return controllingObject->QueryInterface(interfaceID);
}

void ForwardAddRef(IPMUnknown* controllingObject) {
    if (controllingObject != nullptr) controllingObject->AddRef();
}

void ForwardRelease(IPMUnknown* controllingObject) {
    if (controllingObject != nullptr) controllingObject->Release();
}
