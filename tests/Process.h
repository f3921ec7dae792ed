// Runs a program of the build as a separate process, as a user would from a
// shell, and collects what it writes and how it ended.
#pragma once

#include <string>
#include <vector>

// Where the program's standard output goes.
enum class Output { kPipe, kFullDevice, kClosed };

struct ProcessOptions {
    std::string input{};            // written to its standard input, which is then closed
    Output output = Output::kPipe;  // anything but kPipe leaves `out` empty
    const char* folder = nullptr;   // working folder; null: the tests' own
    int timeoutSeconds = 60;        // then it is killed, and `timedOut` says so
};

struct ProcessResult {
    int status = -1;  // exit status; -1 if it did not exit normally
    int signal = 0;   // the signal that ended it, or 0
    bool timedOut = false;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});
