#include "host/PlugInHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "host/PlugInFrame.h"

namespace host {
namespace {

std::atomic<int> gLiveControllingObjects{0};

// The controlling object: the one reference count of an object, and the
// answer to queries for the interface its host class names.
class ControllingObject final : public IPMUnknown {
public:
    ControllingObject(const FactoryRecord& record, PMIID interfaceID)
        : fRecord(record), fInterfaceID(interfaceID), fObject(nullptr) {
        gLiveControllingObjects.fetch_add(1, std::memory_order_relaxed);
    }
    ~ControllingObject() { gLiveControllingObjects.fetch_sub(1, std::memory_order_relaxed); }
    ControllingObject(const ControllingObject&) = delete;
    ControllingObject& operator=(const ControllingObject&) = delete;

    // Without an object there is nothing to answer queries with, and nothing
    // the destroy operation may be called with.
    void Build() {
        fObject = fRecord.create(this);
        if (fObject == nullptr) throw std::runtime_error("the create operation returned no object");
    }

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

std::string HexID(ImplementationID id) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(id));
    return hex;
}

// What a path names when it is not a regular file; the loader would wait on
// a FIFO until something writes to it, and has no use for the others.
const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "another kind of file";
}

std::string LoaderReason() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

void PlugInModule::Unload::operator()(void* handle) const noexcept { dlclose(handle); }

PlugInModule::ForgetRegistrations::~ForgetRegistrations() {
    if (!loaded) ForgetFactoriesAfter(registeredBefore);
    ForgetFactories(pluginID);
}

void PlugInModule::Fail(const std::string& what) const {
    throw LoadError("cannot load plug-in " + fPath + ": " + what);
}

PlugInModule::PlugInModule(const std::string& path, PluginID pluginID, std::vector<HostClass> classes)
    : fPath(path), fClasses(std::move(classes)) {
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // Links are followed; a path that cannot be read is left to the loader,
    // whose reason says why.
    struct stat status;
    if (stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        Fail(std::string("not a regular file but ") + KindOfFile(status.st_mode));
    }
    fHandle.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!fHandle) Fail(LoaderReason());
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(fHandle.get(), "GetPlugIn"));
    if (getPlugIn == nullptr) Fail(LoaderReason());

    // A module loaded twice registers again; keep only the newest records.
    ForgetFactories(pluginID);
    // What this load registers comes after the records there are now.
    fForget.emplace(pluginID, RegisteredFactories().size());
    // What the plug-in raises may be of a type the module defines, so it is
    // turned into a message here, while the module is loaded.
    std::optional<std::string> failure;
    const char* step = "GetPlugIn";
    try {
        IPlugIn* plugIn = getPlugIn();
        if (plugIn == nullptr) {
            failure = "GetPlugIn returned no plug-in object";
        } else {
            step = "registration";
            plugIn->Register(pluginID);
        }
    } catch (const std::exception& e) {
        failure = std::string(step) + " failed: " + e.what();
    } catch (...) {
        failure = std::string(step) + " failed: an exception of unknown type";
    }
    if (failure) Fail(*failure);
    const std::vector<FactoryRecord> registered = RegisteredFactories();
    for (auto record = registered.begin() + static_cast<std::ptrdiff_t>(
                                                std::min(fForget->registeredBefore, registered.size()));
         record != registered.end(); ++record) {
        const std::string implementation = "implementation " + HexID(record->id);
        // A record under another plug-in's ID would outlive this module in
        // the other plug-in's name. One the host could not create or destroy
        // an object with, or one whose ID another record already holds, is a
        // faulty plug-in too.
        if (record->pluginID != pluginID) {
            Fail(implementation + " is registered under another plug-in's ID, " + HexID(record->pluginID));
        }
        if (record->create == nullptr) Fail(implementation + " has no create operation");
        if (record->destroy == nullptr) Fail(implementation + " has no destroy operation");
        if (Find(record->id) != nullptr) Fail(implementation + " is registered twice");
        fRecords.push_back(*record);
    }
    fForget->loaded = true;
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
        const char* missing =
            record == nullptr ? " registered no implementation " : " has no host class for implementation ";
        throw std::invalid_argument("plug-in " + fPath + missing + HexID(id));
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

int LiveControllingObjects() noexcept { return gLiveControllingObjects.load(std::memory_order_relaxed); }

}  // namespace host
