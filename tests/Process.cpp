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

// Whether the program has ended: 1 if so, 0 if not, -1 if the system cannot
// say. The program is not reaped: until it is, its process group's ID cannot
// pass to another process, so the group can still be ended safely.
int HasEnded(pid_t pid) {
    siginfo_t info{};
    int r;
    do {
        r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return -1;
    return info.si_pid == pid ? 1 : 0;
}

// Reaps the program once it has ended, going round again when a signal
// interrupts the wait.
void Reap(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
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
    // A group of its own, which is the program's ID, so that what it starts
    // can be ended with it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (options.inputFrom) {
    case Input::kText: posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0); break;
    case Input::kFolder: posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0); break;
    case Input::kClosed: posix_spawn_file_actions_addclose(&actions, 0); break;
    case Input::kZeros: posix_spawn_file_actions_addopen(&actions, 0, "/dev/zero", O_RDONLY, 0); break;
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
    std::vector<char*> envp;
    if (options.environment) {
        for (const std::string& e : *options.environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(),
                                    options.environment ? envp.data() : environ);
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
    // Ends the program's group and reaps the program: what it started goes
    // with it, and the pipes those held close.
    const auto endGroup = [&] {
        kill(-pid, SIGKILL);
        Reap(pid, status);
    };
    // The limit holds over the program's whole life: the loop also looks
    // whether it has ended, so that one which closed its output early still
    // meets the limit, and one that ended while a process it started holds
    // the pipes ends the run.
    for (;;) {
        const int ended = HasEnded(pid);
        if (ended == 1) {
            endGroup();
            // Everything it wrote is in the pipes by now.
            for (const auto& [pipe, text] : readers) ReadAvailable(*pipe, *text);
            break;
        }
        if (ended < 0) {
            result.err += std::string("\n[the runner's waitid failed: ") + std::strerror(errno) + "]";
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            endGroup();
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
            endGroup();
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
