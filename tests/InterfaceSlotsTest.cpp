// IQuendalData as a host client sees it. A client is compiled apart from the
// plug-in and calls the interface by slot, so the slot order is fixed once
// clients exist. The view below is declared here, in that order, on purpose
// without the service's own header: a reordered declaration there shows up
// as a slot that answers another column.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "host/PlugInHost.h"
#include "host/WideString.h"
#include "tests/CountingControllingObject.h"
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

__attribute__((no_sanitize("vptr"))) void AddRefBySlot(QuendalDataSlots& data) { data.AddRef(); }
__attribute__((no_sanitize("vptr"))) void ReleaseBySlot(QuendalDataSlots& data) { data.Release(); }

TEST(InterfaceSlots, EachSlotAnswersItsOwnColumn) {
    host::PlugInModule module(QUENDAL_MODULE_PATH, kReadingPlugInID, ReadingPlugInClasses());
    const host::FactoryRecord* record = module.Find(kRubydataImpl);
    ASSERT_NE(record, nullptr);
    // Made by the module's own create operation behind a controlling object
    // that counts what reaches it, and destroyed through the module's record
    // before the module goes, whatever fails on the way.
    CountingControllingObject boss;
    const auto destroy = [record](IPMUnknown* object) { record->destroy(object); };
    const std::unique_ptr<IPMUnknown, decltype(destroy)> object(record->create(&boss), destroy);
    ASSERT_NE(object, nullptr);
    auto& data = *reinterpret_cast<QuendalDataSlots*>(object.get());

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

    // The three slots of the root interface, each by its effect on the
    // controlling object's reference count.
    EXPECT_EQ(QueryBySlot(data, kControllingObjectIID), &boss) << "QueryInterface (slot 0)";
    EXPECT_EQ(boss.addRefs, 1) << "QueryInterface (slot 0) adds the reference it hands out";
    EXPECT_EQ(boss.releases, 0);
    AddRefBySlot(data);
    EXPECT_EQ(boss.addRefs, 2) << "AddRef (slot 1)";
    EXPECT_EQ(boss.releases, 0) << "AddRef (slot 1)";
    ReleaseBySlot(data);
    EXPECT_EQ(boss.addRefs, 2) << "Release (slot 2)";
    EXPECT_EQ(boss.releases, 1) << "Release (slot 2)";
}

}  // namespace
