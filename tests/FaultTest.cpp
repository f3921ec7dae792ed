/*
 * Checks that a build of the data service failing at a chosen host allocation or string operation
 * reaches the caller of the module's create operation as std::bad_alloc and leaves nothing behind.
 * The module is loaded once for the whole suite, and each case builds through its kRubydataImpl
 * record. Release is judged two ways: host allocations balance, and every string constructed or
 * copied is destroyed.
 */
#include <new>

#include "host/PlugInHost.h"
#include "tests/TestSupport.h"
#include "tools/ReadingPlugIn.h"

namespace {

// A failure anywhere in the build reaches the caller of the create operation,
// and everything built up to then is released again.
class FailedBuild : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sModule = new host::PlugInModule(QUENDAL_MODULE_PATH, kReadingPlugInID, {}); }
    static void TearDownTestSuite() { delete sModule; }

    static const host::FactoryRecord& Record() { return *sModule->Find(kRubydataImpl); }

    // Builds through the module's own record and expects the failure to pass.
    static void ExpectFailureReleasesEverything() {
        HostMark mark;
        EXPECT_THROW(Record().create(nullptr), std::bad_alloc);
        mark.ExpectBalanced();
        const WideString::Stats stats = WideString::GetStats();
        EXPECT_EQ(stats.emptyConstructions + stats.wideConstructions + stats.narrowConstructions + stats.copies,
                  stats.destructions);
    }

private:
    static inline host::PlugInModule* sModule = nullptr;
};

TEST_F(FailedBuild, AtEachAllocationOfTheDataService) {
    // Index 0 stays empty so that what[nth] labels the nth allocation directly.
    const char* what[] = {"", "the object", "the array object", "the table storage"};
    for (std::uint64_t nth : {1u, 2u, 3u}) {
        SCOPED_TRACE(what[nth]);
        StringProbe probe;
        K2Memory::FailAllocation(nth);
        ExpectFailureReleasesEverything();
        K2Memory::FailAllocation(0);
    }
}

TEST_F(FailedBuild, AtAnEarlyAndALateString) {
    std::uint64_t operations;
    {
        StringProbe probe;
        Record().destroy(Record().create(nullptr));
        const WideString::Stats stats = WideString::GetStats();
        operations = stats.wideConstructions + stats.narrowConstructions + stats.copies;
        // A full build performs one temporary and one copy for every column of every row built,
        // and nothing else.
        ASSERT_EQ(operations, 2u * RowsBuilt() * kReadingColumns);
    }
    // Operations alternate: build a temporary, copy it into the table.
    const std::pair<const char*, std::uint64_t> points[] = {
        {"building the first temporary", 1},
        {"copying the first string into the table", 2},
        {"building the first narrow temporary", 9},
        {"copying a string of the middle routine", operations / 2},
        {"building the last temporary", operations - 1},
        {"copying the last string into the table", operations},
    };
    // Since operations alternate, odd numbers are temporaries and even numbers copies: 9 is the
    // fifth temporary, and operations itself is the copy of the last string.
    for (const auto& [what, nth] : points) {
        SCOPED_TRACE(what);
        StringProbe probe;
        WideString::FailOperation(nth);
        ExpectFailureReleasesEverything();
    }
}

}  // namespace
