/*
 * Forks a child, runs the given function there and brings its text and standard error back through
 * two pipes. An alarm in the child bounds its run time; the parent reads both pipes to their end,
 * then reaps the child and turns its wait status into a signal or an exit code. The small file
 * system variant only puts mount steps before the body and takes the same path.
 */
#include "ChildProcess.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

namespace kvorlan::test {

namespace {

// Appends everything readable from `fd` to `text`, then closes it.
void ReadAll(int fd, std::string& text) {
    char buffer[4096];
    // Read gives 0 once every write end of the pipe is closed, which ends the loop, as an error
    // does.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
}

}  // namespace

bool TChildResult::TimedOut() const { return Signal == SIGALRM; }

TChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds) {
    int fds[2], errFds[2];
    // Without pipes or a child the body does not run; Status -1 tells this from an exception
    // thrown by the body, which leaves Status 0.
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
        // A write may take only part of the text, so each round goes on from the bytes already
        // sent.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ::close(errFds[1]);
    // The parent's copies of the write ends must be closed by now, or the reads below would not
    // see the end.
    TChildResult result;
    // Reading comes before waitpid: a child whose text overfills the pipe blocks until someone
    // reads, and waiting first would hang both.
    ReadAll(fds[0], result.Text);
    ReadAll(errFds[0], result.Err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    if (WIFEXITED(status)) result.Status = WEXITSTATUS(status);
    return result;
}

TChildResult RunOnSmallFileSystem(const std::filesystem::path& dir, std::uint64_t bytes,
                                  const std::function<std::string()>& body, unsigned seconds) {
    return RunInChild(
        [&]() -> std::string {
            // Private propagation first, so that the mount never reaches the parent's namespace.
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string(NoSmallFileSystem) + "cannot make a mount namespace: " + std::strerror(errno);
            // For 65536 bytes this gives "size=65536,mode=0755".
            const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
            if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
                return std::string(NoSmallFileSystem) + "cannot mount a tmpfs: " + std::strerror(errno);
            return body();
        },
        seconds);
}

}  // namespace kvorlan::test
