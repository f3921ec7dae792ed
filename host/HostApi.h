// Basic types and the export marker of the host's model framework.
//
// The plug-in module is built with hidden visibility, so every host class and
// function it calls is marked HOST_API: otherwise the module's references to
// them would be hidden too and could not bind to the host library.
#pragma once

#include <cstdint>

#define HOST_API __attribute__((visibility("default")))

using PMIID = std::uint32_t;             // interface ID
using ImplementationID = std::uint32_t;  // implementation ID
using PluginID = std::uint32_t;          // plug-in ID, given by the host at registration
