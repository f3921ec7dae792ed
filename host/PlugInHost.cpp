#include "host/PlugInHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>

#include "host/PlugInFrame.h"

namespace host {
namespace {

// The controlling object: the one reference count of an object, and the
// answer to queries for the interface its host class names.
class ControllingObject final : public IPMUnknown {
public:
    ControllingObject(const FactoryRecord& record, PMIID interfaceID)
        : fRecord(record), fInterfaceID(interfaceID), fObject(nullptr) {}

    void Build() { fObject = fRecord.create(this); }

    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        IPMUnknown* answer = nullptr;
        if (interfaceID == kIPMUnknownIID) answer = this;
        if (interfaceID == fInterfaceID) answer = fObject;
        if (answer != nullptr) AddRef();
        return answer;
    }
    void AddRef() override { fReferences.fetch_add(1, std::memory_order_relaxed); }
    void Release() override {
        if (fReferences.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        fRecord.destroy(fObject);
        delete this;
    }

private:
    FactoryRecord fRecord;
    PMIID fInterfaceID;
    IPMUnknown* fObject;
    std::atomic<unsigned> fReferences{1};
};

std::string LoaderReason() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

PlugInModule::PlugInModule(const std::string& path, PluginID pluginID, std::vector<HostClass> classes)
    : fHandle(nullptr), fPluginID(pluginID), fClasses(std::move(classes)) {
    fHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (fHandle == nullptr) throw LoadError("cannot load plug-in " + path + ": " + LoaderReason());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(fHandle, "GetPlugIn"));
    if (getPlugIn == nullptr) {
        const std::string reason = LoaderReason();
        dlclose(fHandle);
        throw LoadError("cannot load plug-in " + path + ": " + reason);
    }
    // A module loaded twice registers again; keep only the newest records.
    ForgetFactories(pluginID);
    try {
        getPlugIn()->Register(pluginID);
    } catch (...) {
        ForgetFactories(pluginID);
        dlclose(fHandle);
        throw;
    }
    for (const FactoryRecord& record : RegisteredFactories()) {
        if (record.pluginID == pluginID) fRecords.push_back(record);
    }
}

PlugInModule::~PlugInModule() {
    ForgetFactories(fPluginID);
    dlclose(fHandle);
}

const FactoryRecord* PlugInModule::Find(ImplementationID id) const noexcept {
    auto found = std::find_if(fRecords.begin(), fRecords.end(), [id](const FactoryRecord& r) { return r.id == id; });
    return found == fRecords.end() ? nullptr : &*found;
}

IPMUnknown* PlugInModule::CreateObject(ImplementationID id) const {
    const FactoryRecord* record = Find(id);
    auto hostClass = std::find_if(fClasses.begin(), fClasses.end(),
                                  [id](const HostClass& c) { return c.implementation == id; });
    if (record == nullptr || hostClass == fClasses.end()) {
        throw std::invalid_argument("no class for implementation " + std::to_string(id));
    }
    auto* object = new ControllingObject(*record, hostClass->interfaceID);
    try {
        object->Build();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

}  // namespace host
