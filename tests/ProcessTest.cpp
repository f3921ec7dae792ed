// The tests' process runner, on small shell programs: its result must say
// truly how the program ended, whatever the program does with its pipes and
// whatever signals the test program handles meanwhile, and nothing it
// started may outlive the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/Process.h"

namespace {

ProcessResult RunShell(const std::string& script, const ProcessOptions& options = {}) {
    return RunProcess("/bin/sh", {"-c", script}, options);
}

// Whether the process `pid` has ended, looked at for up to two seconds: it is
// gone or a zombie. One still running is then killed, so that a failing test
// leaves nothing behind either.
bool Ended(int pid) {
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    for (int tries = 0; tries < 200; ++tries) {
        std::ifstream file(stat);
        std::string line;
        if (!std::getline(file, line)) return true;
        const std::size_t state = line.rfind(')') + 2;  // after "pid (name) "
        if (state < line.size() && (line[state] == 'Z' || line[state] == 'X')) return true;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    return false;
}

TEST(Process, TheTimeLimitHoldsOverTheProgramsWholeLife) {
    // Closing its output early does not take the program out of the limit;
    // the process it started, which holds no pipe, ends with it.
    const ProcessResult closed =
        RunShell("sleep 30 >&- 2>&- & echo $!; exec >&- 2>&-; sleep 30", {.timeoutSeconds = 1});
    EXPECT_TRUE(closed.timedOut);
    EXPECT_EQ(closed.signal, SIGKILL);
    EXPECT_EQ(closed.status, -1);
    const int closedSleeper = std::atoi(closed.out.c_str());
    ASSERT_GT(closedSleeper, 0) << closed.out;
    EXPECT_TRUE(Ended(closedSleeper)) << "a process the program started outlived the run";

    // A program that ends while a process it started holds the pipes has
    // ended: it was not killed, and the run says only that. The process it
    // left ends with the run.
    const ProcessResult ended = RunShell("sleep 20 & echo $!; echo done >&2; exit 3", {.timeoutSeconds = 10});
    EXPECT_FALSE(ended.timedOut);
    EXPECT_EQ(ended.status, 3);
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.err, "done\n");
    const int endedSleeper = std::atoi(ended.out.c_str());
    ASSERT_GT(endedSleeper, 0) << ended.out;
    EXPECT_TRUE(Ended(endedSleeper)) << "a process the program started outlived the run";
}

TEST(Process, TheProgramGetsTheEnvironmentItIsGiven) {
    const ProcessResult given = RunProcess("/usr/bin/env", {}, {.environment = std::vector<std::string>{"A=1", "B=2"}});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, "A=1\nB=2\n");
    const ProcessResult none = RunProcess("/usr/bin/env", {}, {.environment = std::vector<std::string>{}});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");
}

volatile sig_atomic_t gAlarms = 0;

TEST(Process, SignalsHandledByTheTestProgramLoseNothing) {
    // An alarm every millisecond, whose handler does not restart the calls it
    // interrupts, while the program runs.
    struct sigaction handler {}, previous{};
    handler.sa_handler = [](int) { gAlarms = gAlarms + 1; };
    sigemptyset(&handler.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &handler, &previous), 0);
    const itimerval every{{0, 1000}, {0, 1000}}, off{};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
    const ProcessResult r = RunShell("cat; sleep 0.3; echo out; echo err >&2; exit 3", {.input = "in\n"});
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);

    EXPECT_GT(gAlarms, 0);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "in\nout\n");
    EXPECT_EQ(r.err, "err\n");
    EXPECT_FALSE(r.timedOut);
}

TEST(Process, AProgramThatDoesNotReadItsInputEndsTheRunNormally) {
    // Writing to it fails with EPIPE; the test program must not die of SIGPIPE.
    const ProcessResult r = RunShell("exit 0", {.input = std::string(1 << 20, 'x')});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timedOut);
}

}  // namespace
