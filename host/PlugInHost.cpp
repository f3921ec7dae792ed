#include "host/PlugInHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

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

void PlugInModule::Unload::operator()(void* handle) const noexcept { dlclose(handle); }

PlugInModule::ForgetRegistrations::~ForgetRegistrations() { ForgetFactories(pluginID); }

void PlugInModule::Fail(const std::string& what) const {
    throw LoadError("cannot load plug-in " + fPath + ": " + what);
}

PlugInModule::PlugInModule(const std::string& path, PluginID pluginID, std::vector<HostClass> classes)
    : fPath(path), fClasses(std::move(classes)) {
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    fHandle.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!fHandle) Fail(LoaderReason());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(fHandle.get(), "GetPlugIn"));
    if (getPlugIn == nullptr) Fail(LoaderReason());

    // A module loaded twice registers again; keep only the newest records.
    ForgetFactories(pluginID);
    fForget.emplace(pluginID);
    // What the plug-in raises may be of a type the module defines, so it is
    // turned into a message here, while the module is loaded.
    std::optional<std::string> failure;
    try {
        IPlugIn* plugIn = getPlugIn();
        if (plugIn == nullptr) {
            failure = "GetPlugIn returned no plug-in object";
        } else {
            plugIn->Register(pluginID);
        }
    } catch (const std::exception& e) {
        failure = std::string("registration failed: ") + e.what();
    } catch (...) {
        failure = "registration failed: an exception of unknown type";
    }
    if (failure) Fail(*failure);
    for (const FactoryRecord& record : RegisteredFactories()) {
        if (record.pluginID == pluginID) fRecords.push_back(record);
    }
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
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(id));
        const char* missing =
            record == nullptr ? " registered no implementation " : " has no host class for implementation ";
        throw std::invalid_argument("plug-in " + fPath + missing + hex);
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
