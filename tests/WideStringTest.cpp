/*
 * Tests that WideString holds the characters of wide and narrow texts, that its copies are equal
 * and independent, and that it frees every allocation it makes. HostMark counts allocations within
 * each scope, and StringProbe with FailOperation checks the class's construction counters and a
 * single injected std::bad_alloc.
 */
#include <new>

#include "tests/TestSupport.h"

namespace {

struct TextCase {
    const wchar_t* text;
    std::u32string expected;
    bool allocates;  // too long or too wide to live inside the object
};

TEST(WideString, HoldsTheCharactersOfAWideTextUpToItsZero) {
    const TextCase cases[] = {
        {L"", U"", false},
        {L"yī", U"yī", false},
        {L"ㄓㄨㄥ", U"ㄓㄨㄥ", false},
        {L"nüè", U"nüè", false},
        {L"·ㄇㄣ", U"·ㄇㄣ", false},
        {L"abcdefghijklmn", U"abcdefghijklmn", false},  // 14 one-byte characters fit
        {L"abcdefghijklmno", U"abcdefghijklmno", true},
        {L"ㄅㄆㄇㄈㄉㄊㄋ", U"ㄅㄆㄇㄈㄉㄊㄋ", false},  // 7 BMP characters fit
        {L"ㄅㄆㄇㄈㄉㄊㄋㄌ", U"ㄅㄆㄇㄈㄉㄊㄋㄌ", true},
        {L"a\U0002A6A5b", U"a\U0002A6A5b", true},  // beyond the BMP
    };
    for (const TextCase& c : cases) {
        // Taken per case, so the count covers only this case's strings.
        HostMark mark;
        {
            const WideString s(c.text, WideString::kWholeWideLiteral);
            ASSERT_EQ(s.Length(), c.expected.size()) << "case " << (&c - cases);
            for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(s[i], c.expected[i]);
            // Checked before the copy is made, so only the constructor's allocation is counted.
            EXPECT_EQ(mark.AllocationsSince(), c.allocates ? 1u : 0u);
            const WideString copy(s);
            EXPECT_EQ(copy, s);
        }
        // Both s and copy are destroyed by now, so their frees must match their allocations.
        mark.ExpectBalanced();
    }
}

TEST(WideString, NarrowTextsAndLengthArguments) {
    EXPECT_EQ(U8(WideString("YI1,01;", WideString::kWholeNarrowLiteral)), "YI1,01;");
    EXPECT_EQ(U8(WideString("SHUANG4,20;", -1)), "SHUANG4,20;");
    EXPECT_EQ(U8(WideString("abc", 2)), "ab");
    EXPECT_EQ(U8(WideString(L"zhōng", 3)), "zhō");
    // A length past the zero still stops at the zero: "zh" with 10 gives two characters.
    EXPECT_EQ(U8(WideString(L"zh", 10)), "zh");
    EXPECT_TRUE(WideString(static_cast<const char*>(nullptr), -1).IsEmpty());
    // The same characters are the same string whichever constructor built them.
    EXPECT_EQ(WideString("NONE5,05;", -1), WideString(L"NONE5,05;", 0x7FFFFFFF));
    EXPECT_NE(WideString(L"ye", 0x7FFFFFFF), WideString(L"yē", 0x7FFFFFFF));
    EXPECT_NE(WideString(L"ㄧㄝ", 0x7FFFFFFF), WideString(L"ㄧㄝˋ", 0x7FFFFFFF));
}

TEST(WideString, CopiesAreIndependent) {
    HostMark mark;
    {
        const WideString longText(L"a string too long to stay inside", WideString::kWholeWideLiteral);
        WideString target(L"yī", WideString::kWholeWideLiteral);
        WideString copy(longText);
        // target must keep longText after copy is given new contents on the next line.
        target = copy;
        copy = WideString(L"x", WideString::kWholeWideLiteral);
        EXPECT_EQ(target, longText);
        EXPECT_EQ(U8(copy), "x");
        // Self-assignment, through a reference as a caller would meet it.
        const WideString& same = target;
        target = same;
        EXPECT_EQ(target, longText);
    }
    mark.ExpectBalanced();
}

TEST(WideString, ProbeCountsAndInjectsOneFailure) {
    StringProbe probe;
    {
        const WideString a(L"zhōng", WideString::kWholeWideLiteral);
        const WideString b("4", -1);
        // The second string operation after this call throws: copying a into c is the first,
        // copying b into d the second.
        WideString::FailOperation(2);
        const WideString c(a);
        EXPECT_THROW(WideString d(b), std::bad_alloc);
        const WideString e(b);  // the switch fired once
        const WideString f;
    }
    const WideString::Stats stats = WideString::GetStats();
    EXPECT_EQ(stats.emptyConstructions, 1u);
    EXPECT_EQ(stats.wideConstructions, 1u);
    EXPECT_EQ(stats.narrowConstructions, 1u);
    EXPECT_EQ(stats.copies, 2u);  // the failed copy is not counted
    // a, b, c, e and f are destroyed; d was never built.
    EXPECT_EQ(stats.destructions, 5u);
}

}  // namespace
