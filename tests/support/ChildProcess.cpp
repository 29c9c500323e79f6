#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>

namespace kvorlan::test {

namespace {

// Appends everything readable from `fd` to `text`, then closes it.
void ReadAll(int fd, std::string& text) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
}

}  // namespace

bool TChildResult::TimedOut() const { return Signal == SIGALRM; }

TChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds) {
    int fds[2], errFds[2];
    if (::pipe(fds) != 0 || ::pipe(errFds) != 0) return {0, -1, "exception: no pipe", ""};
    const pid_t pid = ::fork();
    if (pid < 0) return {0, -1, "exception: no fork", ""};
    if (pid == 0) {
        ::close(fds[0]);
        ::close(errFds[0]);
        ::dup2(errFds[1], STDERR_FILENO);
        ::alarm(seconds);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ::close(errFds[1]);
    TChildResult result;
    ReadAll(fds[0], result.Text);
    ReadAll(errFds[0], result.Err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    if (WIFEXITED(status)) result.Status = WEXITSTATUS(status);
    return result;
}

}  // namespace kvorlan::test
