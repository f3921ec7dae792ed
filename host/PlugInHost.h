// The host's side of a plug-in: load its module, have it register, and build
// objects of its implementations behind controlling objects.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/Session.h"

namespace host {

// Which interface the host answers with an implementation's object. A real
// host reads this from the plug-in's resource; the stand-in is told.
struct HostClass {
    ImplementationID implementation;
    PMIID interfaceID;
};

class HOST_API LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HOST_API PlugInModule {
public:
    // Loads the module at path, calls its GetPlugIn and has the plug-in
    // register under pluginID. A path without a slash names a file in the
    // working folder, as any other path does; it is not looked up in the
    // system's library path. Throws LoadError naming the path and what went
    // wrong: a path that names no regular file (after links), the loader's
    // reason, no plug-in object, a GetPlugIn or registration that raised
    // (with the message of what it raised), or a record the host cannot use
    // (no create or destroy operation, an implementation ID registered
    // twice, a record under another plug-in ID). A load that fails leaves no
    // record behind. Nothing the module raised outlives the module: the
    // message is copied out first. The stand-in loads one module at a time.
    PlugInModule(const std::string& path, PluginID pluginID, std::vector<HostClass> classes);
    // Forgets the plug-in's records and unloads the module. Every object
    // created from it, and every exception it raised, must be gone first.
    ~PlugInModule() = default;
    PlugInModule(const PlugInModule&) = delete;
    PlugInModule& operator=(const PlugInModule&) = delete;

    // This plug-in's records, in the order the registrar received them.
    const std::vector<FactoryRecord>& Records() const noexcept { return fRecords; }
    const FactoryRecord* Find(ImplementationID id) const noexcept;

    // A new controlling object holding one reference, with an object of the
    // implementation made by its record's create operation behind it. Its
    // query answers the implementation's interface of `classes` with that
    // object, never null; the last release destroys the object through the
    // record and then the controlling object. Throws std::invalid_argument,
    // naming the module, for an implementation the plug-in did not register
    // or the host has no class for, and std::runtime_error when the create
    // operation returns no object; exceptions of the create operation pass
    // on, so the caller handles them while this module is still loaded.
    IPMUnknown* CreateObject(ImplementationID id) const;

private:
    struct Unload {
        void operator()(void* handle) const noexcept;
    };
    // Forgets the plug-in's registrations when it goes, before the module is
    // unloaded: the records point into the module. Until the load has
    // succeeded it also forgets whatever was registered after the first
    // `registeredBefore` records, under any plug-in ID, so that a failed load
    // leaves nothing behind.
    struct ForgetRegistrations {
        ForgetRegistrations(PluginID id, std::size_t before) noexcept : pluginID(id), registeredBefore(before) {}
        ForgetRegistrations(const ForgetRegistrations&) = delete;
        ForgetRegistrations& operator=(const ForgetRegistrations&) = delete;
        ~ForgetRegistrations();
        PluginID pluginID;
        std::size_t registeredBefore;
        bool loaded = false;
    };

    [[noreturn]] void Fail(const std::string& what) const;

    // Members are destroyed in the reverse order of their declaration: the
    // plug-in's registrations are forgotten before its module is unloaded,
    // since every record points into it, and that holds on the constructor's
    // failure paths too.
    std::string fPath;
    std::vector<HostClass> fClasses;
    std::unique_ptr<void, Unload> fHandle;
    std::optional<ForgetRegistrations> fForget;  // set once registration has begun
    std::vector<FactoryRecord> fRecords;
};

// Controlling objects made by CreateObject and not yet destroyed by their last
// release, across every module.
HOST_API int LiveControllingObjects() noexcept;

// Holds one reference to a component-model object and releases it when it
// goes, on every path. Move-only; null when empty.
template <class T>
class Reference {
public:
    Reference() noexcept = default;
    explicit Reference(T* object) noexcept : fObject(object) {}
    Reference(Reference&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    Reference& operator=(Reference&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fObject, nullptr));
        return *this;
    }
    ~Reference() { Reset(); }

    T* Get() const noexcept { return fObject; }
    T* operator->() const noexcept { return fObject; }
    T& operator*() const noexcept { return *fObject; }
    explicit operator bool() const noexcept { return fObject != nullptr; }
    // Releases the reference held, if any, and holds object instead.
    void Reset(T* object = nullptr) noexcept {
        T* const old = std::exchange(fObject, object);
        if (old != nullptr) old->Release();
    }

private:
    T* fObject = nullptr;
};

}  // namespace host
