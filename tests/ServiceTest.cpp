/*
 * Checks the data service and the startup-shutdown object as a host sees them. The DataService
 * suite shares one fully built service from BuiltService and reads it through the interface
 * getters: columns, code points without a row, copies handed out, the table's size, and reads from
 * six threads at once. Other tests build a Rubydata from the first fill routine alone, or create
 * objects through the factory functions against a counting controlling object. HostMark and
 * StringProbe then count allocator blocks, bytes and string operations around creation and
 * destruction.
 */
#include <thread>

#include "host/ImplementationFactory.h"
#include "plugin/ZefstartShut.h"
#include "tests/TestSupport.h"

namespace {

using DataService = BuiltService;

TEST_F(DataService, EachGetterAnswersItsColumn) {
    // Each getter answers its own column; the first answers the last. The
    // order of the slots as a client compiled apart sees it is checked
    // apart, since this file and the service share the interface's header.
    const IQuendalData& data = Data();
    // U+4E2D is 45 rows past U+4E00 and each row takes six entries, so its row begins at entry
    // 270.
    const std::uint32_t zhong = 0x4E2D;
    // The key is the upper-case syllable without its mark, the tone digit, a comma, the stroke
    // count padded to two digits (4 as 04) and a semicolon.
    EXPECT_EQ(U8(data.GetReadingKey(zhong)), "ZHONG1,04;");
    EXPECT_EQ(U8(data.GetPinyin(zhong)), "zhōng");
    EXPECT_EQ(U8(data.GetPinyinCapitalized(zhong)), "Zhōng");
    EXPECT_EQ(U8(data.GetPinyinUpper(zhong)), "ZHŌNG");
    EXPECT_EQ(U8(data.GetZhuyin(zhong)), "ㄓㄨㄥ");
    EXPECT_EQ(U8(data.GetStrokeCount(zhong)), "4");
    // Entry (U+4E2D - U+4E00) * 6 + kPinyin is 270.
    EXPECT_EQ(U8(Data().Table()->elements[270]), "zhōng");
    // Entry 0 holds the pinyin of U+4E00, so the table starts with the first row and nothing comes
    // before it.
    EXPECT_EQ(U8(Data().Table()->elements[0]), "yī");
}

TEST_F(DataService, CodePointsWithoutARowGiveTheEmptyString) {
    // 0x4DFF minus 0x4E00 wraps to 0xFFFFFFFF as an unsigned offset, and 0x9FA6 is one past the
    // last row. For the large values, the offset times six overflows 32 bits, so a bound on the
    // wrapped entry index alone would not reject them.
    const std::uint32_t outside[] = {
        0,           0x41,        0x4DFF,  // below the range must not wrap into it
        0x9FA6,      0xFFFFFFFF,  0x80000000,
        0x2AAAF8AB,  // (cp - 0x4E00) * 6 would wrap to entry 2
        0x2AAAF8A5,  // ... and to entry 0
    };
    const IQuendalData& data = Data();
    for (std::uint32_t cp : outside) {
        // ReadRow calls all six getters, so every column must come back empty, not just the
        // pinyin.
        for (const std::string& column : ReadRow(data, cp)) EXPECT_EQ(column, "") << CodePointLabel(cp);
    }
}

TEST(DataServiceRows, ARowTheTableDoesNotHoldGivesTheEmptyString) {
    const FillRoutine first[] = {FillRows4E00};
    // Only the first fill routine runs, appending the 100 rows U+4E00 to U+4E63, so count is 100
    // times six entries.
    Rubydata data(nullptr, first);
    EXPECT_EQ(data.Table()->count, 600u);
    EXPECT_EQ(U8(data.GetReadingKey(0x4E63)), "JIU3,04;");
    // U+4E64 opens the second routine and U+9FA5 is the last row of a full build; neither is held
    // here, though both lie in range.
    for (std::uint32_t cp : {0x4E64u, 0x9FA5u}) {
        for (const std::string& column : ReadRow(data, cp)) EXPECT_EQ(column, "") << CodePointLabel(cp);
    }
    // With no routines, the table is still reserved at full capacity but holds nothing, so even
    // U+4E00 answers the empty string.
    const Rubydata empty(nullptr, {});
    EXPECT_EQ(U8(empty.GetPinyin(0x4E00)), "");
    EXPECT_EQ(empty.Table()->capacity, kReadingEntries);
}

TEST(DataServiceRows, CreatingTheTableAgainKeepsTheTableBuilt) {
    const FillRoutine first[] = {FillRows4E00};
    Rubydata data(nullptr, first);
    const ReadingTable* table = data.Table();
    std::vector<RowStrings> before;
    for (std::uint32_t cp = 0x4E00; cp <= 0x4E63; ++cp) before.push_back(ReadRow(data, cp));

    // The mark is taken after the first build, so it measures only the second CreateTable call.
    HostMark mark;
    // Rebuilding must not allocate, free, replace the table or append rows; a second batch would
    // push count past 600.
    data.CreateTable();
    EXPECT_EQ(mark.AllocationsSince(), 0u);
    mark.ExpectBalanced();
    ASSERT_EQ(data.Table(), table) << "the table was replaced";
    EXPECT_EQ(data.Table()->count, 600u);
    EXPECT_EQ(data.Table()->capacity, kReadingEntries);
    for (std::uint32_t cp = 0x4E00; cp <= 0x4E63; ++cp) {
        EXPECT_EQ(ReadRow(data, cp), before[cp - 0x4E00]) << CodePointLabel(cp);
    }
}

TEST_F(DataService, AnAnswerIsACopy) {
    WideString answer = Data().GetPinyin(0x4E2D);
    // Assigning to the caller's string must change neither a later answer nor the stored entry
    // 270.
    answer = WideString(L"changed", WideString::kWholeWideLiteral);
    EXPECT_EQ(U8(Data().GetPinyin(0x4E2D)), "zhōng");
    EXPECT_EQ(U8(Data().Table()->elements[270]), "zhōng");
}

TEST_F(DataService, TheTableIsReservedOnceAndHoldsEveryRowBuilt) {
    const ReadingTable& table = *Data().Table();
    EXPECT_EQ(table.capacity, kReadingEntries);
    EXPECT_EQ(table.count, RowsBuilt() * kReadingColumns);
}

TEST_F(DataService, ManyThreadsReadAtOnce) {
    std::vector<RowStrings> expected;
    for (std::uint32_t cp = kFirstReadingCodePoint; cp <= LastCodePointBuilt(); ++cp) {
        expected.push_back(ReadRow(Data(), cp));
    }
    std::vector<int> mismatches(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            // Each thread walks the rows from another starting point.
            const std::size_t n = expected.size();
            for (std::size_t k = 0; k < n; ++k) {
                // Each thread starts t sixths of the way through and wraps with the modulo, so it
                // visits every row exactly once. With 20,902 rows, thread 1 starts at index 20902
                // / 6 = 3483.
                const std::size_t i = (k + t * n / 6) % n;
                if (ReadRow(Data(), kFirstReadingCodePoint + static_cast<std::uint32_t>(i)) != expected[i]) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(6, 0));
}

// The two implementations forward queries and references the same way.
struct Implementation {
    const char* name;
    CreateProc create;
    DestroyProc destroy;
};
const Implementation kImplementations[] = {
    {"Rubydata", CreateRubydata, DestroyRubydata},
    {"ZefstartShut", CreateZefstartShut, DestroyZefstartShut},
};

TEST(Forwarding, QueriesAndReferencesGoToTheControllingObject) {
    for (const Implementation& impl : kImplementations) {
        SCOPED_TRACE(impl.name);
        CountingControllingObject boss;
        CountingControllingObject other;
        boss.answeredID = 0x1234;
        boss.answer = &other;
        IPMUnknown* object = impl.create(&boss);

        // Asking for the controlling object's own ID returns the boss and adds one reference to
        // it, without passing the query on.
        EXPECT_EQ(object->QueryInterface(kControllingObjectIID), &boss);
        EXPECT_EQ(boss.addRefs, 1);
        EXPECT_TRUE(boss.queries.empty()) << "306 is answered without asking";

        EXPECT_EQ(object->QueryInterface(0x1234), &other);
        EXPECT_EQ(object->QueryInterface(305), nullptr);
        EXPECT_EQ(object->QueryInterface(0x00010132), nullptr);  // 306 only as an exact 32-bit value
        EXPECT_EQ(boss.queries, (std::vector<PMIID>{0x1234, 305, 0x00010132}));
        EXPECT_EQ(boss.addRefs, 1) << "a forwarded query adds nothing of its own";

        // AddRef and Release go straight to the boss: the one reference from the first query plus
        // two AddRefs makes 3.
        object->AddRef();
        object->AddRef();
        object->Release();
        EXPECT_EQ(boss.addRefs, 3);
        EXPECT_EQ(boss.releases, 1);
        impl.destroy(object);
        EXPECT_EQ(boss.releases, 1) << "the object holds no reference of its own";
    }
}

TEST(Forwarding, ANullControllingObjectAnswersNothing) {
    for (const Implementation& impl : kImplementations) {
        SCOPED_TRACE(impl.name);
        // With no controlling object, every query answers null, and AddRef and Release must return
        // with nothing to forward to.
        IPMUnknown* object = impl.create(nullptr);
        EXPECT_EQ(object->QueryInterface(kControllingObjectIID), nullptr);
        EXPECT_EQ(object->QueryInterface(0x1234), nullptr);
        object->AddRef();
        object->Release();
        impl.destroy(object);
    }
}

TEST(Implementations, SizesAndDestroyingNothing) {
    // These are object sizes in bytes. Destroying a null pointer must neither allocate nor free a
    // block.
    EXPECT_EQ(RubydataSize(), 24);
    EXPECT_EQ(ZefstartShutSize(), 16);
    HostMark mark;
    DestroyRubydata(nullptr);
    DestroyZefstartShut(nullptr);
    RubydataFifthOperation(nullptr);
    mark.ExpectBalanced();
    EXPECT_EQ(mark.AllocationsSince(), 0u);
}

TEST(Implementations, TheStartupShutdownServiceDoesNothing) {
    HostMark mark;
    CountingControllingObject boss;
    IPMUnknown* object = CreateZefstartShut(&boss);
    EXPECT_EQ(K2Memory::GetStats().liveBytes - mark.at.liveBytes, 16u);
    // The IPMUnknown pointer is cast down to ZefstartShut first, so the second cast to its
    // IStartupShutdownService base can adjust the pointer where needed.
    auto* service = static_cast<IStartupShutdownService*>(static_cast<ZefstartShut*>(object));
    // Shutdown before Startup and repeated calls must touch neither the controlling object nor the
    // allocator.
    service->Shutdown();
    service->Startup();
    service->Startup();
    service->Shutdown();
    EXPECT_EQ(boss.addRefs + boss.releases, 0);
    EXPECT_TRUE(boss.queries.empty());
    DestroyZefstartShut(object);
    mark.ExpectBalanced();
}

TEST(Implementations, BuildingTheDataServiceAllocatesThreeBlocks) {
    HostMark mark;
    StringProbe probe;
    IPMUnknown* object = CreateRubydata(nullptr);
    // The object, the array object and the storage; the strings need none.
    EXPECT_EQ(mark.AllocationsSince(), 3u);
    EXPECT_EQ(K2Memory::GetStats().liveBytes - mark.at.liveBytes,
              24 + sizeof(ReadingTable) + kReadingEntries * sizeof(WideString));
    // A full build of 20,902 rows gives 125,412 strings: 83,608 built from wide text and 41,804
    // from narrow, four and two columns a row.
    const std::uint64_t strings = std::uint64_t{RowsBuilt()} * kReadingColumns;
    WideString::Stats stats = WideString::GetStats();
    EXPECT_EQ(stats.wideConstructions, strings / 6 * 4);
    EXPECT_EQ(stats.narrowConstructions, strings / 6 * 2);
    // Each string is copied once into the table and its temporary destroyed, so destructions equal
    // the string count and double once the table is destroyed.
    EXPECT_EQ(stats.copies, strings);
    EXPECT_EQ(stats.destructions, strings);
    DestroyRubydata(object);
    stats = WideString::GetStats();
    EXPECT_EQ(stats.destructions, 2 * strings);
    mark.ExpectBalanced();
}

}  // namespace
