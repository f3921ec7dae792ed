// The tests' process runner, on small shell programs: its result must say
// truly how the program ended, whatever the program does with its pipes and
// whatever signals the test program handles meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>

#include <cstdlib>
#include <string>

#include "tests/Process.h"

namespace {

ProcessResult RunShell(const std::string& script, const ProcessOptions& options = {}) {
    return RunProcess("/bin/sh", {"-c", script}, options);
}

TEST(Process, TheTimeLimitHoldsOverTheProgramsWholeLife) {
    // Closing its output early does not take the program out of the limit.
    const ProcessResult closed = RunShell("exec >&- 2>&-; sleep 30", {.timeoutSeconds = 1});
    EXPECT_TRUE(closed.timedOut);
    EXPECT_EQ(closed.signal, SIGKILL);
    EXPECT_EQ(closed.status, -1);

    // A program that ends while a process it started holds the pipes has
    // ended: it was not killed, and the run says only that.
    const ProcessResult ended = RunShell("sleep 20 & echo $!; echo done >&2; exit 3", {.timeoutSeconds = 10});
    EXPECT_FALSE(ended.timedOut);
    EXPECT_EQ(ended.status, 3);
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.err, "done\n");
    if (const int sleeper = std::atoi(ended.out.c_str()); sleeper > 0) kill(sleeper, SIGKILL);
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
