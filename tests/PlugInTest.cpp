/*
 * Checks how the plug-in registers its two implementations: the linked list of factory records as
 * built in, the records a loaded module hands the host, and objects created behind the host's
 * controlling object, with their interface queries and reference counts. Modules built to fail at
 * each step of loading or creation must name the reason and leave the registry and the host's
 * counts as they found them. HostMark takes the host's counts before a step, and its
 * ExpectBalanced checks them again afterwards. The last test covers how host::Reference releases
 * what it holds when it is moved, assigned or unwound.
 */
#include <tuple>

#include "host/ImplementationFactory.h"
#include "host/PlugInHost.h"
#include "plugin/ZefstartShut.h"
#include "tests/TestSupport.h"
#include "tools/ReadingPlugIn.h"

namespace {

// The built-in list is singly linked through fNext, with the data implementation first and the
// other one last.
TEST(Registration, TheRecordListReadsRubydataFirst) {
    const ImplementationFactory* first = ImplementationFactory::First();
    ASSERT_NE(first, nullptr);
    const ImplementationFactory* second = first->fNext;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fNext, nullptr);

    EXPECT_EQ(first->fID, 0x1E5D00u);
    EXPECT_EQ(first->fCreate, &CreateRubydata);
    EXPECT_EQ(first->fDestroy, &DestroyRubydata);
    EXPECT_EQ(first->fSize, &RubydataSize);
    // Only the data record carries a fifth entry; the sixth and seventh are empty in both records.
    EXPECT_NE(first->fFifth, nullptr);

    EXPECT_EQ(second->fID, 0x1E5D01u);
    EXPECT_EQ(second->fCreate, &CreateZefstartShut);
    EXPECT_EQ(second->fDestroy, &DestroyZefstartShut);
    EXPECT_EQ(second->fSize, &ZefstartShutSize);
    EXPECT_EQ(second->fFifth, nullptr);

    for (const ImplementationFactory* r : {first, second}) {
        EXPECT_EQ(r->fSixth, nullptr);
        EXPECT_EQ(r->fSeventh, nullptr);
    }
}

TEST(Registration, TheLoadedModuleRegistersBothRecordsInListOrder) {
    // Whatever plug-in ID the module is loaded under, zero and the highest 32-bit value included,
    // it is stamped on every record.
    for (PluginID pluginID : {kReadingPlugInID, PluginID{0}, PluginID{0xFFFFFFFF}}) {
        SCOPED_TRACE(pluginID);
        host::PlugInModule module(QUENDAL_MODULE_PATH, pluginID, ReadingPlugInClasses());
        const std::vector<host::FactoryRecord>& records = module.Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].id, kRubydataImpl);
        EXPECT_EQ(records[1].id, kZefstartShutImpl);
        for (const host::FactoryRecord& r : records) {
            EXPECT_EQ(r.pluginID, pluginID);
            EXPECT_EQ(r.sixth, nullptr);
            EXPECT_EQ(r.seventh, nullptr);
        }
        EXPECT_EQ(records[0].size(), 24);
        EXPECT_EQ(records[1].size(), 16);
        EXPECT_NE(records[0].fifth, nullptr);
        EXPECT_EQ(records[1].fifth, nullptr);
        EXPECT_EQ(host::OutstandingRegistrarReferences(), 0) << "the frame releases the registrar";
    }
}

TEST(Registration, ObjectsLiveBehindTheHostsControllingObject) {
    HostMark mark;
    {
        host::PlugInModule module(QUENDAL_MODULE_PATH, kReadingPlugInID, ReadingPlugInClasses());
        // Held from here on, so that a failed assertion still releases them
        // all before the module goes.
        const host::Reference<IPMUnknown> boss(module.CreateObject(kRubydataImpl));
        // Creating one object makes exactly one new controlling object in the host.
        EXPECT_EQ(host::LiveControllingObjects(), mark.controllingObjects + 1);
        const host::Reference<IQuendalData> data(static_cast<IQuendalData*>(boss->QueryInterface(kQuendalDataIID)));
        ASSERT_TRUE(data);
        EXPECT_EQ(U8(data->GetPinyin(0x4E2D)), "zhōng");
        const host::Reference<IPMUnknown> controlling(data->QueryInterface(kControllingObjectIID));
        // Asked from the data interface, the controlling object's ID yields the very object the
        // module created.
        EXPECT_EQ(controlling.Get(), boss.Get());
        const host::Reference<IPMUnknown> again(data->QueryInterface(kQuendalDataIID));
        EXPECT_EQ(again.Get(), data.Get()) << "other IDs are the controlling object's to answer";
        // The start-up service is created separately below, so the data object answers null for
        // its ID.
        EXPECT_EQ(data->QueryInterface(kStartupShutdownServiceIID), nullptr);

        const host::Reference<IPMUnknown> startup(module.CreateObject(kZefstartShutImpl));
        const host::Reference<IStartupShutdownService> service(
            static_cast<IStartupShutdownService*>(startup->QueryInterface(kStartupShutdownServiceIID)));
        ASSERT_TRUE(service);
        // Startup is called before Shutdown, the order the service is driven in.
        service->Startup();
        service->Shutdown();
    }
    // Four references to the data service were out (creation and three
    // queries) and two to the other; the last release of each destroyed it.
    mark.ExpectBalanced();
}

TEST(Registration, AModuleThatCannotBeLoadedNamesItsPathAndTheReason) {
    const std::string path = "/nonexistent/quendal.so";
    try {
        host::PlugInModule module(path, kReadingPlugInID, ReadingPlugInClasses());
        FAIL() << "loaded " << path;
    } catch (const host::LoadError& e) {
        // The message carries both the path and the system's reason for the failed load.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
}

// The registry as plug-in ID, implementation ID and create operation of each
// record, in order.
std::vector<std::tuple<PluginID, ImplementationID, CreateProc>> Registry() {
    // Kept as plain tuples so that two snapshots compare element by element, in order.
    std::vector<std::tuple<PluginID, ImplementationID, CreateProc>> records;
    for (const host::FactoryRecord& r : host::RegisteredFactories()) records.emplace_back(r.pluginID, r.id, r.create);
    return records;
}

TEST(Registration, AModuleThatFailsToLoadLeavesNothingBehind) {
    const std::pair<const char*, const char*> modules[] = {
        {QUENDAL_FAULTY_NullPlugIn, "GetPlugIn returned no plug-in object"},
        {QUENDAL_FAULTY_GetPlugInRaises, "GetPlugIn failed: the module's own GetPlugIn error"},
        {QUENDAL_FAULTY_RegistrationRaises, "registration failed: the module's own registration error"},
        {QUENDAL_FAULTY_RegistrationRaisesInt, "registration failed: an exception of unknown type"},
        {QUENDAL_FAULTY_NoCreate, "implementation 0x1E5D00 has no create operation"},
        {QUENDAL_FAULTY_NoDestroy, "implementation 0x1E5D00 has no destroy operation"},
        {QUENDAL_FAULTY_RegisteredTwice, "implementation 0x1E5D00 is registered twice"},
        {QUENDAL_FAULTY_ForeignRecord, "implementation 0x1E5D01 is registered under another plug-in's ID, 0x51E501"},
    };
    // The plug-in whose ID the foreign record claims is loaded throughout:
    // its own records must stay, and nothing of the failed loads.
    const host::PlugInModule other(QUENDAL_MODULE_PATH, kReadingPlugInID + 1, ReadingPlugInClasses());
    // A fresh mark and registry snapshot are taken for each faulty module, so one module's
    // leftovers cannot hide another's.
    for (const auto& [path, what] : modules) {
        HostMark mark;
        const auto registry = Registry();
        try {
            host::PlugInModule module(path, kReadingPlugInID, ReadingPlugInClasses());
            ADD_FAILURE() << "loaded " << path;
        } catch (const host::LoadError& e) {
            // The whole message must match, e.g. "cannot load plug-in <path>: implementation
            // 0x1E5D00 has no create operation" for the module without one.
            EXPECT_EQ(std::string(e.what()), std::string("cannot load plug-in ") + path + ": " + what);
        }
        EXPECT_EQ(Registry(), registry) << path << " left records behind or took the other plug-in's";
        EXPECT_EQ(host::OutstandingRegistrarReferences(), 0) << path;
        mark.ExpectBalanced();
    }
    // The records of the plug-in that was already loaded survive every failed load, both still
    // there.
    EXPECT_EQ(other.Records().size(), 2u);
}

TEST(Registration, AFailedCreationIsHandledWhileTheModuleIsLoaded) {
    const std::pair<const char*, const char*> modules[] = {
        {QUENDAL_FAULTY_CreateRaises, "the module's own creation error"},
        // Its destroy operation aborts when it is handed no object.
        {QUENDAL_FAULTY_CreateReturnsNull, "the create operation returned no object"},
    };
    for (const auto& [path, what] : modules) {
        HostMark mark;
        {
            host::PlugInModule module(path, kReadingPlugInID, ReadingPlugInClasses());
            try {
                // The creation failure reaches the caller as an exception whose text is the
                // module's own.
                const host::Reference<IPMUnknown> object(module.CreateObject(kRubydataImpl));
                ADD_FAILURE() << path << ": the creation did not fail";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), what);
            }
            try {
                // An implementation this faulty module never registered is refused with
                // invalid_argument, naming the path and the ID.
                const host::Reference<IPMUnknown> object(module.CreateObject(kZefstartShutImpl));
                ADD_FAILURE() << "created an implementation the module did not register";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("plug-in ") + path + " registered no implementation 0x1E5D01");
            }
        }
        // Once the module is gone, no record under its plug-in ID remains.
        for (const host::FactoryRecord& r : host::RegisteredFactories()) EXPECT_NE(r.pluginID, kReadingPlugInID);
        mark.ExpectBalanced();
    }
}

TEST(Registration, ReferencesAreReleasedOnEveryPath) {
    CountingControllingObject boss;
    {
        // The Reference takes over the reference it is given without adding one, which is why
        // addRefs is still 0 at the end.
        host::Reference<IPMUnknown> held(&boss);
        // A move hands the reference over without a release and leaves the source empty.
        host::Reference<IPMUnknown> moved(std::move(held));
        EXPECT_FALSE(held);
        EXPECT_EQ(moved.Get(), &boss);
        host::Reference<IPMUnknown> other(&boss);
        // Assigning over a held reference releases the old one first: one release so far.
        other = std::move(moved);
        EXPECT_EQ(boss.releases, 1) << "assignment releases what was held";
        try {
            // Unwinding past the throw releases this one, bringing releases to two.
            host::Reference<IPMUnknown> during(&boss);
            throw std::runtime_error("thrown while a reference is held");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(boss.releases, 2);
    }
    // Leaving the scope releases only the reference still held; the moved-from ones release
    // nothing, so the count ends at three.
    EXPECT_EQ(boss.releases, 3);
    EXPECT_EQ(boss.addRefs, 0);
}

}  // namespace
