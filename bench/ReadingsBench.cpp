// Building the reading table and reading it, each beside a baseline made of
// std::vector<std::wstring> doing the same work. Figures only; nothing here
// is asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host/K2Memory.h"
#include "host/PlugInHost.h"
#include "service/IQuendalData.h"
#include "service/ReadingRows.h"
#include "tools/ReadingPlugIn.h"

namespace {

// The module loaded once, as the host would, with one table built from it.
struct Fixture {
    host::PlugInModule module{QUENDAL_MODULE_PATH, kReadingPlugInID, ReadingPlugInClasses()};
    const host::FactoryRecord& record = *module.Find(kRubydataImpl);
    IPMUnknown* object = record.create(nullptr);
    const IQuendalData& data = *static_cast<IQuendalData*>(object);
    std::vector<std::uint32_t> codePoints;   // every row the table holds, in order
    std::vector<std::uint32_t> shuffled;     // the same, in a fixed random order
    std::vector<std::wstring> strings;       // every entry, in table order
    std::vector<const wchar_t*> literals;    // zero-terminated, as the fill routines have them

    Fixture() {
        for (std::uint32_t cp = kFirstReadingCodePoint; cp <= kLastReadingCodePoint; ++cp) {
            if (data.GetPinyin(cp).IsEmpty()) break;
            codePoints.push_back(cp);
            for (const WideString& s : {data.GetPinyin(cp), data.GetPinyinCapitalized(cp), data.GetPinyinUpper(cp),
                                        data.GetZhuyin(cp), data.GetStrokeCount(cp), data.GetReadingKey(cp)}) {
                std::wstring text;
                for (std::size_t i = 0; i < s.Length(); ++i) text += static_cast<wchar_t>(s[i]);
                strings.push_back(text);
            }
        }
        for (const std::wstring& s : strings) literals.push_back(s.c_str());
        shuffled = codePoints;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20902));
    }
    ~Fixture() { record.destroy(object); }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// Seconds per string of one build, shown with an SI prefix ("12.3n" is 12.3 ns).
benchmark::Counter PerString(const Fixture& f) {
    return benchmark::Counter(static_cast<double>(f.strings.size()),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildTable(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        IPMUnknown* object = f.record.create(nullptr);
        benchmark::DoNotOptimize(object);
        f.record.destroy(object);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.strings.size()));
    state.counters["strings"] = static_cast<double>(f.strings.size());
    state.counters["time_per_string"] = PerString(f);
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

// The same strings, each built into a temporary and copied onto the end of a
// reserved vector, then all destroyed.
void BM_BuildBaseline(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        std::vector<std::wstring> table;
        table.reserve(f.literals.size());
        for (const wchar_t* literal : f.literals) {
            const std::wstring temporary(literal);
            table.push_back(temporary);
        }
        benchmark::DoNotOptimize(table.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.strings.size()));
    state.counters["time_per_string"] = PerString(f);
}
BENCHMARK(BM_BuildBaseline)->Unit(benchmark::kMillisecond);

// GetPinyin over every row, in order (arg 0) or in a random order (arg 1).
void BM_Getter(benchmark::State& state) {
    Fixture& f = TheFixture();
    const std::vector<std::uint32_t>& order = state.range(0) == 0 ? f.codePoints : f.shuffled;
    for (auto _ : state) {
        for (const std::uint32_t& cp : order) {
            WideString answer = f.data.GetPinyin(cp);
            benchmark::DoNotOptimize(answer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(order.size()));
}
BENCHMARK(BM_Getter)->Arg(0)->Arg(1)->ArgName("random");

// A copy of the same std::wstring entry, in the same orders.
void BM_GetterBaseline(benchmark::State& state) {
    Fixture& f = TheFixture();
    const std::vector<std::uint32_t>& order = state.range(0) == 0 ? f.codePoints : f.shuffled;
    for (auto _ : state) {
        for (std::uint32_t cp : order) {
            std::wstring answer = f.strings[(cp - kFirstReadingCodePoint) * kReadingColumns + kPinyin];
            benchmark::DoNotOptimize(answer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(order.size()));
}
BENCHMARK(BM_GetterBaseline)->Arg(0)->Arg(1)->ArgName("random");

// Memory and host calls of one build, counted by the host stand-in.
void BM_BuildAccounting(benchmark::State& state) {
    Fixture& f = TheFixture();
    const double strings = static_cast<double>(f.strings.size());
    for (auto _ : state) {
        const K2Memory::Stats before = K2Memory::GetStats();
        WideString::ResetStats();
        WideString::SetProbe(true);
        IPMUnknown* object = f.record.create(nullptr);
        WideString::SetProbe(false);
        const K2Memory::Stats built = K2Memory::GetStats();
        const WideString::Stats calls = WideString::GetStats();
        f.record.destroy(object);
        state.counters["live_bytes"] = static_cast<double>(built.liveBytes - before.liveBytes);
        state.counters["bytes_per_entry"] = static_cast<double>(built.liveBytes - before.liveBytes) / strings;
        state.counters["allocations"] = static_cast<double>(built.allocations - before.allocations);
        state.counters["constructions_per_string"] =
            static_cast<double>(calls.wideConstructions + calls.narrowConstructions) / strings;
        state.counters["copies_per_string"] = static_cast<double>(calls.copies) / strings;
        state.counters["destructions_per_string"] = static_cast<double>(calls.destructions) / strings;
    }
}
BENCHMARK(BM_BuildAccounting)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
