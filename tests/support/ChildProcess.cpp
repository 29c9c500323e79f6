#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>

namespace kvorlan::test {

bool TChildResult::TimedOut() const { return Signal == SIGALRM; }

TChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds) {
    int fds[2];
    if (::pipe(fds) != 0) return {0, "exception: no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {0, "exception: no fork"};
    if (pid == 0) {
        ::close(fds[0]);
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
    TChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        result.Text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    return result;
}

}  // namespace kvorlan::test
