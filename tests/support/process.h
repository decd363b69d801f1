#pragma once
// Runs the game's executable as a child process with pipes on its standard streams,
// so tests can talk to the console line by line, or kill it mid-run.

#include <sys/types.h>

#include <string>
#include <vector>

namespace rb::test {

class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Send(const std::string& line);  // writes line + '\n'
    void CloseInput();
    // The next line of standard output; false at end of output or after timeoutMs.
    bool ReadLine(std::string& line, int timeoutMs = 20000);
    void Kill(int signal);
    // Waits for the exit; returns the exit code, or 128 + signal.
    int Wait();

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    bool waited_ = false;
    int status_ = 0;
};

// Runs to completion with `input` on stdin; returns the exit code and fills `output`.
int RunToEnd(const std::vector<std::string>& argv, const std::string& input, std::string& output);

}  // namespace rb::test
