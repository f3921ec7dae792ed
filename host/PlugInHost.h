// The host's side of a plug-in: load its module, have it register, and build
// objects of its implementations behind controlling objects.
#pragma once

#include <stdexcept>
#include <string>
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
    // register under pluginID. Throws LoadError naming the path and the
    // loader's reason.
    PlugInModule(const std::string& path, PluginID pluginID, std::vector<HostClass> classes);
    // Unloads the module. Every object created from it must be released first.
    ~PlugInModule();
    PlugInModule(const PlugInModule&) = delete;
    PlugInModule& operator=(const PlugInModule&) = delete;

    // This plug-in's records, in the order the registrar received them.
    const std::vector<FactoryRecord>& Records() const noexcept { return fRecords; }
    const FactoryRecord* Find(ImplementationID id) const noexcept;

    // A new controlling object holding one reference, with an object of the
    // implementation made by its record's create operation behind it. Its
    // query answers the implementation's interface of `classes` with that
    // object; the last release destroys the object through the record and
    // then the controlling object. Throws std::invalid_argument for an
    // implementation the plug-in did not register or the host has no class
    // for; exceptions of the create operation pass on.
    IPMUnknown* CreateObject(ImplementationID id) const;

private:
    void* fHandle;
    PluginID fPluginID;
    std::vector<HostClass> fClasses;
    std::vector<FactoryRecord> fRecords;
};

}  // namespace host
