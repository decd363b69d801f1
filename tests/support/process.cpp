/*
 * Starts a program with pipes on its standard input and output and talks to it in lines. Send
 * writes straight to the pipe, while ReadLine collects chunks in a buffer and cuts lines from it.
 * Wait reaps the child once and keeps the status, which Kill and the destructor rely on.
 */
#include "support/process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace rb::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        // A copy of the input pipe's write end left open here would keep the child from ever
        // seeing end of input.
        close(inPipe[0]);
        close(inPipe[1]);
        close(outPipe[0]);
        close(outPipe[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails; 127 is also the shell's code for a command not found.
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    // Writing to a child that has exited then makes write fail, ending Send, instead of killing
    // the test process.
    std::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    CloseInput();
    if (!waited_) {
        Kill(SIGKILL);
        Wait();
    }
    if (out_ >= 0) close(out_);
}

void ChildProcess::Send(const std::string& line) {
    std::string data = line + "\n";
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(in_, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void ChildProcess::CloseInput() {
    if (in_ >= 0) close(in_);
    // The -1 makes a second call, such as the destructor's, harmless.
    in_ = -1;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    while (true) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        pollfd p{out_, POLLIN, 0};
        // The timeout starts anew for each chunk, and -1 waits without limit.
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

void ChildProcess::Kill(int signal) {
    // Once reaped, the pid may belong to another process.
    if (pid_ > 0 && !waited_) kill(pid_, signal);
}

int ChildProcess::Wait() {
    if (!waited_) {
        waitpid(pid_, &status_, 0);
        waited_ = true;
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    // A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
    return -1;
}

int RunToEnd(const std::vector<std::string>& argv, const std::string& input, std::string& output) {
    ChildProcess child(argv);
    child.Send(input);
    child.CloseInput();
    std::string line;
    output.clear();
    // To the end of its output however long it runs quiet: a script may print only
    // at its end, long after a loaded machine's 20 s (the test's own timeout still
    // bounds it).
    while (child.ReadLine(line, -1)) output += line + "\n";
    return child.Wait();
}

}  // namespace rb::test
