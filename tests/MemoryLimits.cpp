#include "tests/MemoryLimits.h"

namespace {

constexpr std::size_t kKB = 1024;
constexpr std::size_t kCoarseStep = 256 * kKB;
constexpr std::size_t kFineStep = 4 * kKB;  // a page: no finer limit differs
constexpr std::size_t kMostLimit = 1024 * 1024 * kKB;

ProcessResult RunUnder(std::size_t limit, const std::string& program, const std::vector<std::string>& args,
                       const std::string& input) {
    std::vector<std::string> command = {"--as=" + std::to_string(limit), program};
    command.insert(command.end(), args.begin(), args.end());
    return RunProcess("/usr/bin/prlimit", command,
                      {.input = input, .timeoutSeconds = 30, .environment = std::vector<std::string>{}});
}

}  // namespace

std::vector<LimitedRun> RunUnderRisingLimits(const std::string& program, const std::vector<std::string>& args,
                                             const std::string& input, std::size_t step) {
    std::vector<LimitedRun> runs;
    // Runs the program at `limit` and keeps the run, but for one that ended
    // before the system's loader or the program could say anything, as long
    // as no run has: prlimit could not start it, or the kernel ended it by a
    // signal with nothing said. Says whether the program itself ran.
    const auto runAt = [&](std::size_t limit) {
        ProcessResult r = RunUnder(limit, program, args, input);
        const bool unsaid = r.signal != 0 ? r.out.empty() && r.err.empty() : r.err.starts_with("prlimit: ");
        if (runs.empty() && unsaid) return false;
        runs.push_back({limit, std::move(r)});
        return !NotStarted(runs.back().result);
    };
    const auto ranThrough = [&] { return !runs.empty() && runs.back().result.status == 0; };

    std::size_t limit = kCoarseStep;
    while (!runAt(limit)) {
        limit += kCoarseStep;
        if (limit >= kMostLimit) return runs;
    }
    // The coarse run where the program first ran is run again among the fine ones.
    runs.pop_back();
    const std::size_t fineEnd = limit + kCoarseStep;
    for (std::size_t fine = limit - kCoarseStep + kFineStep; fine <= fineEnd && !ranThrough(); fine += kFineStep) {
        runAt(fine);
    }
    for (limit = fineEnd + step; limit < kMostLimit && !ranThrough(); limit += step) runAt(limit);
    return runs;
}
