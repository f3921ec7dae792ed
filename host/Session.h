// The host's execution context session and its factory registrar, the side of
// the host that takes a plug-in's registration records.
#pragma once

#include <cstddef>
#include <vector>

#include "host/ImplementationFactory.h"

// Reached through the session under kFactoryRegistrarIID.
class HOST_API IFactoryRegistrar : public IPMUnknown {
public:
    virtual void RegisterFactory(PluginID pluginID, ImplementationID id, CreateProc create, DestroyProc destroy,
                                 SizeProc size, FifthProc fifth, void* sixth, void* seventh) = 0;
};

// The process-wide session object; it answers kFactoryRegistrarIID.
HOST_API IPMUnknown* GetExecutionContextSession();

namespace host {

// One registration as the registrar received it.
struct FactoryRecord {
    PluginID pluginID;
    ImplementationID id;
    CreateProc create;
    DestroyProc destroy;
    SizeProc size;
    FifthProc fifth;
    void* sixth;
    void* seventh;
};

// Every registration received so far, in the order received.
HOST_API std::vector<FactoryRecord> RegisteredFactories();
// Forgets the registrations of one plug-in (when it is unloaded).
HOST_API void ForgetFactories(PluginID pluginID);
// Forgets every registration but the first `kept`, whatever plug-in ID it
// names: what a load that failed had registered.
HOST_API void ForgetFactoriesAfter(std::size_t kept);
// References handed out by the session's query and not yet released.
HOST_API int OutstandingRegistrarReferences();

}  // namespace host
