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

}  // namespace
