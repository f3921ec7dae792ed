/*
 * Gives the host one plug-in object, a static PlugIn. Its Register walks the record list from the
 * record constructed last, hands each record to the session's registrar, and releases the
 * registrar on every path, including an exception out of RegisterFactory.
 */
#include "host/PlugInFrame.h"

#include "host/ImplementationFactory.h"
#include "host/Session.h"

namespace {

class PlugIn final : public IPlugIn {
public:
    void Register(PluginID pluginID) override {
        auto* registrar =
            static_cast<IFactoryRegistrar*>(GetExecutionContextSession()->QueryInterface(kFactoryRegistrarIID));
        // Without a registrar nothing is registered and no reference is held, so there is nothing
        // to release.
        if (registrar == nullptr) return;
        struct ReleaseOnExit {
            IFactoryRegistrar* registrar;
            ~ReleaseOnExit() { registrar->Release(); }
        } releaseOnExit{registrar};
        for (const ImplementationFactory* r = ImplementationFactory::First(); r != nullptr; r = r->fNext) {
            registrar->RegisterFactory(pluginID, r->fID, r->fCreate, r->fDestroy, r->fSize, r->fFifth, r->fSixth,
                                       r->fSeventh);
        }
    }
};

PlugIn gPlugIn;

}  // namespace

IPlugIn* GetPlugIn() { return &gPlugIn; }
