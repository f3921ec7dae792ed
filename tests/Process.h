// Runs a program of the build as a separate process, as a user would from a
// shell, and collects what it writes and how it ended. The program runs in a
// process group of its own, and whatever it started in that group ends with
// it, at the time limit or when it ends by itself: nothing a test started
// outlives the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the program's standard input comes from.
// kText: `input`; kFolder: the folder /, opened for reading; kZeros: /dev/zero,
// which never ends.
enum class Input { kText, kFolder, kClosed, kZeros };

// Where the program's standard output goes.
enum class Output { kPipe, kFullDevice, kClosed, kBrokenPipe };  // kBrokenPipe: a pipe nobody reads

struct ProcessOptions {
    std::string input{};             // written to its standard input, which is then closed
    Input inputFrom = Input::kText;  // anything but kText leaves `input` unused
    Output output = Output::kPipe;   // anything but kPipe leaves `out` empty
    const char* folder = nullptr;    // working folder; null: the tests' own
    int timeoutSeconds = 60;         // over its whole life; then it is killed, and `timedOut` says so
    // Its environment, as NAME=value entries; nullopt: the test program's own.
    std::optional<std::vector<std::string>> environment{};
};

// Either the program ended by itself (`status` or `signal`), or it was killed
// at the time limit (`timedOut`, and `signal` is SIGKILL); never both.
struct ProcessResult {
    int status = -1;  // exit status; -1 if it did not exit normally
    int signal = 0;   // the signal that ended it, or 0
    bool timedOut = false;
    std::string out;
    std::string err;  // also says what went wrong when the program could not be run
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});
