#include "tests/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

extern char** environ;

namespace {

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

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    ProcessResult result;
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || !err.Open()) {
        result.err = "pipe failed";
        return result;
    }
    // A program that stops reading its input must not end the tests by
    // SIGPIPE; the program itself gets the default action back below.
    signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    switch (options.output) {
    case Output::kPipe: posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1); break;
    case Output::kFullDevice: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
    case Output::kClosed: posix_spawn_file_actions_addclose(&actions, 1); break;
    }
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
        result.err = "cannot start " + program;
        return result;
    }

    fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (options.input.empty()) in.Close(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    const std::pair<Pipe*, std::string*> readers[] = {{&out, &result.out}, {&err, &result.err}};
    for (;;) {
        pollfd fds[3] = {{in.fd[1], POLLOUT, 0}, {out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
        if (fds[0].fd < 0 && fds[1].fd < 0 && fds[2].fd < 0) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            result.timedOut = true;
            break;
        }
        if (poll(fds, 3, static_cast<int>(left.count())) < 0) break;
        if (fds[0].revents != 0) {
            const ssize_t n = write(in.fd[1], options.input.data() + written, options.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Everything written, or the program no longer reads.
            if ((n < 0 && errno != EAGAIN) || written == options.input.size()) in.Close(1);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i + 1].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i + 1].fd, buffer, sizeof buffer);
            if (n > 0) {
                readers[i].second->append(buffer, static_cast<std::size_t>(n));
            } else {
                readers[i].first->Close(0);
            }
        }
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    return result;
}
