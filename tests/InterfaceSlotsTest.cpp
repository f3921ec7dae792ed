// IQuendalData as a host client sees it. A client is compiled apart from the
// plug-in and calls the interface by slot, so the slot order is fixed once
// clients exist. The view below is declared here, in that order, on purpose
// without the service's own header: a reordered declaration there shows up
// as a slot that answers another column.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/PlugInHost.h"
#include "host/WideString.h"
#include "tools/ReadingPlugIn.h"

// Declared outside any unnamed namespace: with a type only this file could
// derive from, the optimiser would know no overrider and call none.
class QuendalDataSlots {
public:
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) = 0;           // slot 0
    virtual void AddRef() = 0;                                          // slot 1
    virtual void Release() = 0;                                         // slot 2
    virtual WideString GetReadingKey(const std::uint32_t& codePoint) const = 0;         // slot 3
    virtual WideString GetPinyin(const std::uint32_t& codePoint) const = 0;             // slot 4
    virtual WideString GetPinyinCapitalized(const std::uint32_t& codePoint) const = 0;  // slot 5
    virtual WideString GetPinyinUpper(const std::uint32_t& codePoint) const = 0;        // slot 6
    virtual WideString GetZhuyin(const std::uint32_t& codePoint) const = 0;             // slot 7
    virtual WideString GetStrokeCount(const std::uint32_t& codePoint) const = 0;        // slot 8

protected:
    ~QuendalDataSlots() = default;
};

namespace {

// The view is not a type the module knows, so the sanitizer's dynamic type
// check would object to every call; calling by slot is the point here.
__attribute__((no_sanitize("vptr"))) std::array<std::string, 6> GettersBySlot(const QuendalDataSlots& data,
                                                                             std::uint32_t codePoint) {
    return {ToUtf8(data.GetReadingKey(codePoint)),        ToUtf8(data.GetPinyin(codePoint)),
            ToUtf8(data.GetPinyinCapitalized(codePoint)), ToUtf8(data.GetPinyinUpper(codePoint)),
            ToUtf8(data.GetZhuyin(codePoint)),            ToUtf8(data.GetStrokeCount(codePoint))};
}

__attribute__((no_sanitize("vptr"))) IPMUnknown* QueryBySlot(QuendalDataSlots& data, PMIID interfaceID) {
    return data.QueryInterface(interfaceID);
}

__attribute__((no_sanitize("vptr"))) void AddRefAndReleaseBySlot(QuendalDataSlots& data) {
    data.AddRef();
    data.Release();
}

TEST(InterfaceSlots, EachSlotAnswersItsOwnColumn) {
    host::PlugInModule module(QUENDAL_MODULE_PATH, kReadingPlugInID, ReadingPlugInClasses());
    IPMUnknown* boss = module.CreateObject(kRubydataImpl);
    IPMUnknown* answer = boss->QueryInterface(kQuendalDataIID);
    ASSERT_NE(answer, nullptr);
    auto& data = *reinterpret_cast<QuendalDataSlots*>(answer);

    const char* const slots[] = {"GetReadingKey (slot 3)",  "GetPinyin (slot 4)", "GetPinyinCapitalized (slot 5)",
                                 "GetPinyinUpper (slot 6)", "GetZhuyin (slot 7)", "GetStrokeCount (slot 8)"};
    // Rows whose six strings all differ, so that no two slots can stand in for each other.
    const std::pair<std::uint32_t, std::array<std::string, 6>> rows[] = {
        {0x4E2D, {"ZHONG1,04;", "zhōng", "Zhōng", "ZHŌNG", "ㄓㄨㄥ", "4"}},
        {0x9FA5, {"YU4,26;", "yù", "Yù", "YÙ", "ㄩˋ", "26"}},
    };
    for (const auto& [codePoint, expected] : rows) {
        const std::array<std::string, 6> actual = GettersBySlot(data, codePoint);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i], expected[i]) << slots[i] << " for U+" << std::hex << codePoint;
        }
    }

    IPMUnknown* controlling = QueryBySlot(data, kControllingObjectIID);
    EXPECT_EQ(controlling, boss) << "QueryInterface (slot 0)";
    if (controlling != nullptr) controlling->Release();
    AddRefAndReleaseBySlot(data);
    boss->Release();  // the query for the data service
    boss->Release();  // creation
}

}  // namespace
