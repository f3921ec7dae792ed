#include "host/ImplementationFactory.h"
#include "host/PlugInHost.h"
#include "plugin/ZefstartShut.h"
#include "tests/TestSupport.h"
#include "tools/ReadingPlugIn.h"

namespace {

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
    AllocatorMark mark;
    {
        host::PlugInModule module(QUENDAL_MODULE_PATH, kReadingPlugInID, ReadingPlugInClasses());
        IPMUnknown* boss = module.CreateObject(kRubydataImpl);
        auto* data = static_cast<IQuendalData*>(boss->QueryInterface(kQuendalDataIID));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(U8(data->GetPinyin(0x4E2D)), "zhōng");
        EXPECT_EQ(data->QueryInterface(kControllingObjectIID), boss);
        EXPECT_EQ(data->QueryInterface(kQuendalDataIID), data) << "other IDs are the controlling object's to answer";
        EXPECT_EQ(data->QueryInterface(kStartupShutdownServiceIID), nullptr);
        // Four references are out: creation, and three queries; the last release destroys.
        for (int i = 0; i < 4; ++i) data->Release();

        IPMUnknown* startup = module.CreateObject(kZefstartShutImpl);
        auto* service = static_cast<IStartupShutdownService*>(startup->QueryInterface(kStartupShutdownServiceIID));
        ASSERT_NE(service, nullptr);
        service->Startup();
        service->Shutdown();
        service->Release();
        startup->Release();
    }
    mark.ExpectBalanced();
}

TEST(Registration, AModuleThatCannotBeLoadedNamesItsPathAndTheReason) {
    const std::string path = "/nonexistent/quendal.so";
    try {
        host::PlugInModule module(path, kReadingPlugInID, ReadingPlugInClasses());
        FAIL() << "loaded " << path;
    } catch (const host::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
}

TEST(Registration, AModuleThatFailsToRegisterLeavesNothingBehind) {
    const std::pair<const char*, const char*> modules[] = {
        {QUENDAL_FAULTY_NULL_PLUGIN, "GetPlugIn returned no plug-in object"},
        {QUENDAL_FAULTY_REGISTRATION_THROWS, "registration failed: the module's own registration error"},
        {QUENDAL_FAULTY_REGISTRATION_THROWS_INT, "registration failed: an exception of unknown type"},
    };
    for (const auto& [path, what] : modules) {
        AllocatorMark mark;
        try {
            host::PlugInModule module(path, kReadingPlugInID, ReadingPlugInClasses());
            ADD_FAILURE() << "loaded " << path;
        } catch (const host::LoadError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("cannot load plug-in ") + path + ": " + what);
        }
        for (const host::FactoryRecord& r : host::RegisteredFactories()) {
            EXPECT_NE(r.pluginID, kReadingPlugInID) << path << " left a record of " << std::hex << r.id;
        }
        EXPECT_EQ(host::OutstandingRegistrarReferences(), 0) << path;
        mark.ExpectBalanced();
    }
}

TEST(Registration, AFailedCreationIsHandledWhileTheModuleIsLoaded) {
    AllocatorMark mark;
    {
        host::PlugInModule module(QUENDAL_FAULTY_CREATE_THROWS, kReadingPlugInID, ReadingPlugInClasses());
        try {
            module.CreateObject(kRubydataImpl);
            ADD_FAILURE() << "the create operation did not fail";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "the module's own creation error");
        }
        try {
            module.CreateObject(kZefstartShutImpl);
            ADD_FAILURE() << "created an implementation the module did not register";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("plug-in ") + QUENDAL_FAULTY_CREATE_THROWS + " registered no implementation 0x1E5D01");
        }
    }
    for (const host::FactoryRecord& r : host::RegisteredFactories()) EXPECT_NE(r.pluginID, kReadingPlugInID);
    mark.ExpectBalanced();
}

TEST(Registration, ReferencesAreReleasedOnEveryPath) {
    CountingControllingObject boss;
    {
        host::Reference<IPMUnknown> held(&boss);
        host::Reference<IPMUnknown> moved(std::move(held));
        EXPECT_FALSE(held);
        EXPECT_EQ(moved.Get(), &boss);
        host::Reference<IPMUnknown> other(&boss);
        other = std::move(moved);
        EXPECT_EQ(boss.releases, 1) << "assignment releases what was held";
        try {
            host::Reference<IPMUnknown> during(&boss);
            throw std::runtime_error("thrown while a reference is held");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(boss.releases, 2);
    }
    EXPECT_EQ(boss.releases, 3);
    EXPECT_EQ(boss.addRefs, 0);
}

}  // namespace
