// Both implementations keep no reference count of their own: queries, adds
// and releases go to the controlling object the host created them with.
#pragma once

#include "host/IPMUnknown.h"

// Null for a null controlling object. kControllingObjectIID is answered with
// the controlling object itself, after one reference is added to it; any other
// ID goes unchanged to the controlling object's own query.
IPMUnknown* ForwardQueryInterface(IPMUnknown* controllingObject, PMIID interfaceID);
// Do nothing for a null controlling object.
void ForwardAddRef(IPMUnknown* controllingObject);
void ForwardRelease(IPMUnknown* controllingObject);
