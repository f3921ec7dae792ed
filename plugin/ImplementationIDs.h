// The plug-in's implementation IDs, as registered with the host.
#pragma once

#include "host/HostApi.h"

inline constexpr ImplementationID kRubydataImpl = 0x1E5D00;
inline constexpr ImplementationID kZefstartShutImpl = 0x1E5D01;
