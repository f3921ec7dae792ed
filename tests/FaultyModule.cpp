// Plug-in modules with one fault each, for the host's and the driver's error
// paths. Built once per fault; FAULT names the fault, one of Fault's
// enumerators. The exception types are defined here, so their type
// information and destructors live in the module and are gone once it is
// unloaded.
#include <cstdlib>
#include <exception>

#include "host/PlugInFrame.h"
#include "host/Session.h"
#include "plugin/ImplementationIDs.h"
#include "service/IQuendalData.h"

namespace {

enum class Fault {
    kNullPlugIn,             // GetPlugIn answers null
    kGetPlugInRaises,        // GetPlugIn raises the module's own type
    kRegistersNothing,       // registration hands the host no record
    kRegistrationRaises,     // registration raises the module's own type, after one record is in
    kRegistrationRaisesInt,  // registration raises an int
    kNoCreate,               // the reading data's record has no create operation
    kNoDestroy,              // ... no destroy operation
    kRegisteredTwice,        // the reading data's ID comes in two records
    kForeignRecord,          // one more record, under the plug-in ID after the one it was given
    kCreateRaises,           // the create operation raises the module's own type
    kCreateReturnsNull,      // the create operation returns no object
    kGetterRaises,           // every getter of the reading data raises the module's own type
};
constexpr Fault kFault = Fault::FAULT;

class ModuleError : public std::exception {
public:
    explicit ModuleError(const char* what) noexcept : fWhat(what) {}
    const char* what() const noexcept override { return fWhat; }

private:
    const char* fWhat;
};

// Reading data that has no readings to give: every getter raises. References
// and queries go to the controlling object, as the real service's do.
class RaisingData final : public IQuendalData {
public:
    explicit RaisingData(IPMUnknown* controllingObject) noexcept : fControllingObject(controllingObject) {}

    IPMUnknown* QueryInterface(PMIID interfaceID) override { return fControllingObject->QueryInterface(interfaceID); }
    void AddRef() override { fControllingObject->AddRef(); }
    void Release() override { fControllingObject->Release(); }

    WideString GetReadingKey(const std::uint32_t&) const override { Raise(); }
    WideString GetPinyin(const std::uint32_t&) const override { Raise(); }
    WideString GetPinyinCapitalized(const std::uint32_t&) const override { Raise(); }
    WideString GetPinyinUpper(const std::uint32_t&) const override { Raise(); }
    WideString GetZhuyin(const std::uint32_t&) const override { Raise(); }
    WideString GetStrokeCount(const std::uint32_t&) const override { Raise(); }

private:
    [[noreturn]] static void Raise() { throw ModuleError("the module's own reading error"); }
    IPMUnknown* fControllingObject;
};

IPMUnknown* Create(IPMUnknown* controllingObject) {
    if constexpr (kFault == Fault::kCreateRaises) throw ModuleError("the module's own creation error");
    if constexpr (kFault == Fault::kCreateReturnsNull) return nullptr;
    return new RaisingData(controllingObject);
}

void Destroy(IPMUnknown* object) {
    // A host that hands its destroy operation no object is at fault: make it loud.
    if (object == nullptr) std::abort();
    delete static_cast<RaisingData*>(object);
}

int Size() { return sizeof(RaisingData); }

class FaultyPlugIn final : public IPlugIn {
public:
    void Register(PluginID pluginID) override {
        if constexpr (kFault == Fault::kRegistersNothing) return;
        if constexpr (kFault == Fault::kRegistrationRaisesInt) throw 42;
        const CreateProc create = kFault == Fault::kNoCreate ? nullptr : Create;
        const DestroyProc destroy = kFault == Fault::kNoDestroy ? nullptr : Destroy;
        auto* registrar =
            static_cast<IFactoryRegistrar*>(GetExecutionContextSession()->QueryInterface(kFactoryRegistrarIID));
        const int records = kFault == Fault::kRegisteredTwice ? 2 : 1;
        for (int i = 0; i < records; ++i) {
            registrar->RegisterFactory(pluginID, kRubydataImpl, create, destroy, Size, nullptr, nullptr, nullptr);
        }
        if constexpr (kFault == Fault::kForeignRecord) {
            registrar->RegisterFactory(pluginID + 1, kZefstartShutImpl, create, destroy, Size, nullptr, nullptr,
                                       nullptr);
        }
        registrar->Release();
        // After one record is in: the host must forget it again.
        if constexpr (kFault == Fault::kRegistrationRaises) throw ModuleError("the module's own registration error");
    }
};

FaultyPlugIn gPlugIn;

}  // namespace

IPlugIn* GetPlugIn() {
    if constexpr (kFault == Fault::kNullPlugIn) return nullptr;
    if constexpr (kFault == Fault::kGetPlugInRaises) throw ModuleError("the module's own GetPlugIn error");
    return &gPlugIn;
}
