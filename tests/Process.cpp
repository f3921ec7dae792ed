#include "tests/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

extern char** environ;

namespace {

// For the whole test program: writing to a program that has stopped reading
// its input must fail with EPIPE rather than end the tests by SIGPIPE. Each
// program run gets the default action back (see RunProcess).
[[maybe_unused]] const auto kSigpipeIgnored = signal(SIGPIPE, SIG_IGN);

// How long the runner waits at most before it looks again whether the
// program has ended: while a pipe is open, what comes through it wakes the
// runner sooner; once none is, the program is most likely ending.
constexpr int kLookAgainMilliseconds = 20;
constexpr int kLookAgainWithoutPipesMilliseconds = 1;

// Both ends of a pipe, closed when it goes.
struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int end) {
        if (fd[end] >= 0) close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
};

// Reads what the pipe holds now into text, without waiting; closes the pipe's
// read end at its end of file or on an error other than "nothing yet".
void ReadAvailable(Pipe& pipe, std::string& text) {
    while (pipe.fd[0] >= 0) {
        char buffer[65536];
        const ssize_t n = read(pipe.fd[0], buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            return;
        } else {
            pipe.Close(0);
        }
    }
}

// waitpid, gone round again when a signal interrupts it.
pid_t Wait(pid_t pid, int& status, int flags) {
    pid_t r;
    do {
        r = waitpid(pid, &status, flags);
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    ProcessResult result;
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || !err.Open()) {
        result.err = std::string("pipe failed: ") + std::strerror(errno);
        return result;
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (options.inputFrom) {
    case Input::kText: posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0); break;
    case Input::kFolder: posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0); break;
    case Input::kClosed: posix_spawn_file_actions_addclose(&actions, 0); break;
    }
    switch (options.output) {
    case Output::kPipe: posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1); break;
    case Output::kFullDevice: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
    case Output::kClosed: posix_spawn_file_actions_addclose(&actions, 1); break;
    case Output::kBrokenPipe: posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1); break;
    }
    // Nobody reads the output pipe but for kPipe; with kBrokenPipe, a write
    // to it gets EPIPE, or SIGPIPE.
    if (options.output != Output::kPipe) out.Close(0);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    if (options.folder != nullptr) posix_spawn_file_actions_addchdir_np(&actions, options.folder);

    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    in.Close(0);
    out.Close(1);
    err.Close(1);
    if (spawned != 0) {
        result.err = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }

    for (int fd : {in.fd[1], out.fd[0], err.fd[0]}) {
        if (fd >= 0) fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    std::size_t written = 0;
    if (options.inputFrom != Input::kText || options.input.empty()) in.Close(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    const std::pair<Pipe*, std::string*> readers[] = {{&out, &result.out}, {&err, &result.err}};
    int status = 0;
    // The limit holds over the program's whole life: the loop also looks
    // whether it has ended, so that one which closed its output early still
    // meets the limit, and one that ended while a process it started holds
    // the pipes ends the run.
    for (;;) {
        const pid_t ended = Wait(pid, status, WNOHANG);
        if (ended == pid) {
            // Everything it wrote is in the pipes by now.
            for (const auto& [pipe, text] : readers) ReadAvailable(*pipe, *text);
            break;
        }
        if (ended < 0) {
            result.err += std::string("\n[the runner's waitpid failed: ") + std::strerror(errno) + "]";
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            Wait(pid, status, 0);
            result.timedOut = true;
            for (const auto& [pipe, text] : readers) ReadAvailable(*pipe, *text);
            break;
        }
        pollfd fds[3] = {{in.fd[1], POLLOUT, 0}, {out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
        const bool pipesOpen = fds[0].fd >= 0 || fds[1].fd >= 0 || fds[2].fd >= 0;
        const int nap = pipesOpen ? kLookAgainMilliseconds : kLookAgainWithoutPipesMilliseconds;
        const int ready = poll(fds, 3, static_cast<int>(std::min<long long>(left.count(), nap)));
        if (ready < 0 && errno == EINTR) continue;  // a signal handled elsewhere in the test program
        if (ready < 0) {
            const int error = errno;
            kill(pid, SIGKILL);
            Wait(pid, status, 0);
            result.err += std::string("\n[the runner's poll failed: ") + std::strerror(error) + "]";
            return result;
        }
        if (fds[0].revents != 0) {
            const ssize_t n = write(in.fd[1], options.input.data() + written, options.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Everything written, or the program no longer reads.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == options.input.size()) in.Close(1);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i + 1].revents != 0) ReadAvailable(*readers[i].first, *readers[i].second);
        }
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
