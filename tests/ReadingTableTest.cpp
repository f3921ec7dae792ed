/*
 * Checks ReadingTable's growth rule, first as a function and then through PushBack and Reserve,
 * along with self-appends, in-object storage and failed operations. Table derives from it, so each
 * test owns one on the stack and fills it with Element strings, whose numbers let ExpectElements
 * catch a lost, moved or duplicated element. HostMark brackets a check: whatever it sees allocated
 * must be released, or nothing may be allocated at all.
 */
#include <limits>
#include <map>
#include <new>
#include <stdexcept>

#include "tests/TestSupport.h"

namespace {

// Strings long enough to live in heap blocks, so that a leaked or doubly
// released copy shows in the allocator's books.
WideString Element(int i) {
    const std::wstring text = L"reading table element number " + std::to_wstring(i);
    return WideString(text.c_str(), WideString::kWholeWideLiteral);
}

// A table on the stack; it releases its strings and storage when it goes.
struct Table : ReadingTable {
    // Appends Element(0) to Element(n - 1), the order ExpectElements checks.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) PushBack(Element(i));
    }
    void ExpectElements(int n) const {
        // ASSERT returns from the helper on a wrong count, before any element past the count is
        // read.
        ASSERT_EQ(count, static_cast<std::uint32_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(elements[i], Element(i)) << "element " << i;
    }
};

// Below capacity 4, or with the elements in the in-object area, the table jumps to 8. From 4 up it
// multiplies by 3/2, rounding down, until the required count fits: 135 gives 202, and 0 with 9
// required gives 8 and then 12.
TEST(ReadingTable, GrowthRuleAsAFunctionOfTheCapacity) {
    struct Case {
        std::uint32_t capacity;
        bool inObjectArea;
        std::uint64_t required;
        std::uint32_t grown;
    };
    const Case cases[] = {
        {0, false, 1, 8},     {1, false, 2, 8},     {2, false, 3, 8},     {3, false, 4, 8},
        {4, false, 5, 6},     {5, false, 6, 7},     {8, false, 9, 12},    {12, false, 13, 18},
        {18, false, 19, 27},  {27, false, 28, 40},  {40, false, 41, 60},  {60, false, 61, 90},
        {90, false, 91, 135}, {135, false, 136, 202},
        {0, true, 1, 8},      {100, true, 1, 8},    // the in-object area counts as no room
        {4, false, 20, 28},   // 6, 9, 13, 19, 28
        {0, false, 9, 12},
        // Where a 32-bit product of 3 and the capacity would wrap, the sequence goes on.
        {0x55555555u, false, 0x55555556u, 0x7FFFFFFFu},
        {0x60000000u, false, 0x60000001u, 0x90000000u},
        {0xAAAAAAAAu, false, 0xAAAAAAABu, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadingTable::GrownCapacity(c.capacity, c.inObjectArea, c.required), c.grown)
            << "capacity " << c.capacity << ", required " << c.required;
    }
    // Past 0xAAAAAAAA no 32-bit capacity is reached: an error, not a hang.
    EXPECT_THROW(ReadingTable::GrownCapacity(0xAAAAAAABu, false, 0xAAAAAAACu), std::length_error);
    // 0xAAAAAAAB times 3/2 is 0x100000000, one past 32 bits, and a required 0x100000000 fits no
    // 32-bit capacity at all.
    EXPECT_THROW(ReadingTable::GrownCapacity(0xFFFFFFFFu, false, 0x100000000u), std::length_error);
}

TEST(ReadingTable, AppendingOneByOneReallocatesAtTheGrowthPoints) {
    // The mark spans the table's whole life, so the check after the block also covers what its
    // destructor releases.
    HostMark whole;
    {
        Table table;
        EXPECT_EQ(table.capacity, 0u);
        EXPECT_EQ(table.count, 0u);
        EXPECT_EQ(table.elements, nullptr);
        // Appends that moved the elements to new storage, and the capacity after them.
        std::map<int, std::uint32_t> moves;
        for (int i = 1; i <= 40; ++i) {
            const WideString* before = table.elements;
            table.PushBack(Element(i - 1));
            // A changed element pointer means the append moved the storage, and the capacity after
            // it is recorded against the append's number.
            if (table.elements != before) moves[i] = table.capacity;
        }
        const std::map<int, std::uint32_t> expected = {{1, 8}, {9, 12}, {13, 18}, {19, 27}, {28, 40}};
        EXPECT_EQ(moves, expected);
        table.ExpectElements(40);
    }
    whole.ExpectBalanced();
}

TEST(ReadingTable, AFullTableGrowsFromItsCapacity) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{1, 8}, {2, 8}, {3, 8}, {4, 6}, {5, 7}, {8, 12}};
    for (const auto& [capacity, grown] : cases) {
        Table table;
        // Reserve gives exactly the capacity asked for, as asserted below, so the next append
        // grows from that value; 4 gives 6, fewer than the 8 an empty table gets.
        table.Reserve(capacity);
        table.Fill(static_cast<int>(capacity));
        ASSERT_EQ(table.capacity, capacity);
        table.PushBack(Element(static_cast<int>(capacity)));
        EXPECT_EQ(table.capacity, grown) << "from capacity " << capacity;
        table.ExpectElements(static_cast<int>(capacity) + 1);
    }
}

TEST(ReadingTable, ReserveChangesNothingUnlessItMustGrow) {
    Table table;
    table.Reserve(10);
    table.Fill(6);
    WideString* const storage = table.elements;
    for (std::uint32_t n : {0u, 6u, 10u}) {
        HostMark mark;
        table.Reserve(n);
        EXPECT_EQ(mark.AllocationsSince(), 0u) << "n " << n;
        EXPECT_EQ(table.elements, storage);
        EXPECT_EQ(table.capacity, 10u);
    }
    // One more than the capacity grows to exactly 11, not by the 3/2 rule.
    table.Reserve(11);
    EXPECT_EQ(table.capacity, 11u);
    table.ExpectElements(6);
}

TEST(ReadingTable, AReservedTableTakesEveryAppendInPlace) {
    Table table;
    table.Reserve(kReadingEntries);
    WideString* const storage = table.elements;
    HostMark mark;
    // A short text, unlike Element's, so that zero allocations covers the string copies as well as
    // the storage.
    const WideString inlineText(L"ㄓㄨㄥ", WideString::kWholeWideLiteral);
    for (std::uint32_t i = 0; i < kReadingEntries; ++i) table.PushBack(inlineText);
    EXPECT_EQ(mark.AllocationsSince(), 0u);
    EXPECT_EQ(table.elements, storage);
    EXPECT_EQ(table.capacity, kReadingEntries);
    EXPECT_EQ(table.count, kReadingEntries);
}

TEST(ReadingTable, AppendingAnElementOfTheSameFullTableCopiesItIntact) {
    // 8 fills a table that grows by 3/2, and 1 fills one that jumps to 8. In both, the source is
    // the last element of the very storage the append replaces, and it must read right in both
    // places afterward.
    for (int full : {8, 1}) {
        Table table;
        table.Reserve(static_cast<std::uint32_t>(full));
        table.Fill(full);
        ASSERT_EQ(table.count, table.capacity);
        table.PushBack(table.elements[full - 1]);
        EXPECT_EQ(table.elements[full], Element(full - 1));
        EXPECT_EQ(table.elements[full - 1], Element(full - 1));
    }
}

TEST(ReadingTable, ElementsInTheInObjectAreaCountAsNoRoom) {
    HostMark mark;
    {
        Table table;
        // Set by hand, so that the table holds its elements in its own area.
        table.elements = reinterpret_cast<WideString*>(table.inObjectArea);
        table.capacity = 4;  // whatever the field says, the area holds nothing
        EXPECT_EQ(table.EffectiveCapacity(), 0u);
        table.PushBack(Element(0));
        EXPECT_FALSE(table.ElementsInObjectArea());
        // As from capacity 0: the first growth gives 8 and moves the elements to allocated
        // storage.
        EXPECT_EQ(table.capacity, 8u);
        table.ExpectElements(1);
    }
    {
        Table table;
        table.elements = reinterpret_cast<WideString*>(table.inObjectArea);
        table.Reserve(3);
        EXPECT_EQ(table.capacity, 3u);
        EXPECT_FALSE(table.ElementsInObjectArea());
    }
    {
        Table table;
        table.elements = reinterpret_cast<WideString*>(table.inObjectArea);
        table.Clear();  // must not hand the area to the allocator
        EXPECT_EQ(table.elements, nullptr);
    }
    // Balanced across all three blocks: what PushBack and Reserve allocated was released.
    mark.ExpectBalanced();
}

// A failed allocation or copy leaves the table as it was and leaks nothing.
TEST(ReadingTable, AFailedAppendOrReservationLeavesTheTableAsItWas) {
    enum Operation { kAppendInPlace, kAppendGrowing, kReserve };
    enum Fault { kAllocation, kCopy };
    struct Case {
        const char* name;
        Operation operation;
        Fault fault;
        std::uint64_t nth;
    };
    const Case cases[] = {
        {"append in place, copy fails", kAppendInPlace, kCopy, 1},
        {"growing append, storage allocation fails", kAppendGrowing, kAllocation, 1},
        {"growing append, first element copy fails", kAppendGrowing, kCopy, 1},
        {"growing append, last element copy fails", kAppendGrowing, kCopy, 8},
        {"growing append, copy of the source fails", kAppendGrowing, kCopy, 9},
        {"growing append, heap block of a copy fails", kAppendGrowing, kAllocation, 5},
        {"reserve, storage allocation fails", kReserve, kAllocation, 1},
        {"reserve, an element copy fails", kReserve, kCopy, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        // Ten slots leave room for a ninth element, so that append stays in place. Eight make the
        // table full, so the append and Reserve(100) must allocate.
        table.Reserve(c.operation == kAppendInPlace ? 10 : 8);
        table.Fill(8);
        const std::uint32_t capacity = table.capacity;
        WideString* const storage = table.elements;
        // Made before the mark and the fault are set, so it is neither counted nor made to fail.
        const WideString source = Element(8);
        HostMark mark;
        StringProbe probe;
        if (c.fault == kAllocation) K2Memory::FailAllocation(c.nth);
        if (c.fault == kCopy) WideString::FailOperation(c.nth);
        if (c.operation == kReserve) {
            EXPECT_THROW(table.Reserve(100), std::bad_alloc);
        } else {
            EXPECT_THROW(table.PushBack(source), std::bad_alloc);
        }
        // Called with 0 before the checks, which build Element strings of their own.
        K2Memory::FailAllocation(0);
        const WideString::Stats stats = WideString::GetStats();
        EXPECT_EQ(stats.copies, stats.destructions) << "every copy made was destroyed";
        mark.ExpectBalanced();
        // The table must come back exactly as it was: the same capacity, the same storage and the
        // same eight elements.
        EXPECT_EQ(table.capacity, capacity);
        EXPECT_EQ(table.elements, storage);
        table.ExpectElements(8);
    }
}

}  // namespace
