#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mj::testing {

// A process forked from a test. What it writes to stderr comes back through a pipe, never a file,
// so that a file size limit set in the child can not cut it short. One still running at the end
// is killed.
class ChildProcess {
  public:
    // body runs in the child, which then ends with _exit(0): no test teardown runs twice.
    explicit ChildProcess(const std::function<void()>& body) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a child");
        std::fflush(nullptr);
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("can not fork");
        if (_pid == 0) {
            ::dup2(fds[1], 2);
            body();
            ::_exit(0);
        }
        ::close(fds[1]);
        _err = fds[0];
    }
    ~ChildProcess() {
        if (_pid > 0) {
            Kill();
            Wait();
        }
        ::close(_err);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what the child says until text is among it (true) or the child has gone quiet (false).
    bool WaitFor(const std::string& text) {
        while (_said.find(text) == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }
    // Only ever the child: once it has been waited for there is nothing to kill.
    void Kill() const {
        if (_pid > 0) ::kill(_pid, SIGKILL);
    }
    // Waits for the end: the exit code, or minus the signal that ended it.
    int Wait() {
        while (ReadSome()) {
        }
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    const std::string& Said() const { return _said; }

  private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t n;
        do n = ::read(_err, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        _said.append(buffer, size_t(n));
        return true;
    }

    pid_t _pid = -1;
    int _err = -1;
    std::string _said;
};

// Replaces the child with the program argv[0]; its stdout is dropped. Ends the child with 127 when
// the program can not be run.
inline void Exec(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::execv(args[0], args.data());
    std::perror(args[0]);
    ::_exit(127);
}

// How many lines of text hold part.
inline int LinesWith(const std::string& text, const std::string& part) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        count += text.substr(start, end - start).find(part) != std::string::npos;
        start = end + 1;
    }
    return count;
}

}  // namespace mj::testing
