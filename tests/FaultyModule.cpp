// Plug-in modules with one fault each, for the driver's error paths. Built
// once per fault; the fault is chosen by the FAULT_* macro. The exception
// types are defined here, so their type information and destructors live
// in the module and are gone once it is unloaded.
#include <exception>

#include "host/PlugInFrame.h"
#include "host/Session.h"

namespace {

class ModuleError : public std::exception {
public:
    explicit ModuleError(const char* what) noexcept : fWhat(what) {}
    const char* what() const noexcept override { return fWhat; }

private:
    const char* fWhat;
};

[[maybe_unused]] IPMUnknown* CreateThrows(IPMUnknown*) { throw ModuleError("the module's own creation error"); }
[[maybe_unused]] void DestroyNothing(IPMUnknown*) {}
[[maybe_unused]] int SizeOfNothing() { return 0; }

class FaultyPlugIn final : public IPlugIn {
public:
    void Register([[maybe_unused]] PluginID pluginID) override {
#if defined(FAULT_REGISTRATION_THROWS) || defined(FAULT_CREATE_THROWS)
        // The reading data's implementation ID, with a create operation that
        // fails.
        auto* registrar =
            static_cast<IFactoryRegistrar*>(GetExecutionContextSession()->QueryInterface(kFactoryRegistrarIID));
        registrar->RegisterFactory(pluginID, 0x1E5D00, CreateThrows, DestroyNothing, SizeOfNothing, nullptr, nullptr,
                                   nullptr);
        registrar->Release();
#endif
#if defined(FAULT_REGISTRATION_THROWS)
        // After one record is in: the host must forget it again.
        throw ModuleError("the module's own registration error");
#elif defined(FAULT_REGISTRATION_THROWS_INT)
        throw 42;
#endif
        // FAULT_REGISTERS_NOTHING: nothing.
    }
};

FaultyPlugIn gPlugIn;

}  // namespace

IPlugIn* GetPlugIn() {
#if defined(FAULT_NULL_PLUGIN)
    return nullptr;
#else
    return &gPlugIn;
#endif
}
