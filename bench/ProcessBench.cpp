// Whole processes timed side by side (not a test): two command lines run alternately, A then B,
// RUNS times each, their standard output and error sent to /dev/null; prints the median and
// mean of each and the ratio of B's median to A's. Alternating spreads the machine's drift over
// both alike, which running all of one and then all of the other does not.
//   process_bench RUNS "COMMAND A" "COMMAND B"   (each command split at blanks, no quoting)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> words;
    for (std::string w; s >> w;) words.push_back(w);
    return words;
}

// Seconds one run of `words` took, start to exit; exits the bench when it fails.
double RunOnce(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "process_bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "process_bench: %s failed (status %d)\n", argv[0], status);
        std::exit(1);
    }
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: process_bench RUNS \"COMMAND A\" \"COMMAND B\"\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<std::string> a = Words(argv[2]), b = Words(argv[3]);
    for (int k = 0; k < 20; ++k) RunOnce(k % 2 ? b : a);  // warm the cache and the loader
    std::vector<double> ta, tb;
    for (int k = 0; k < runs; ++k) {
        ta.push_back(RunOnce(a));
        tb.push_back(RunOnce(b));
    }
    std::printf("A  median %7.3f ms  mean %7.3f ms  (%d runs)  %s\n", Median(ta) * 1e3, Mean(ta) * 1e3, runs, argv[2]);
    std::printf("B  median %7.3f ms  mean %7.3f ms  (%d runs)  %s\n", Median(tb) * 1e3, Mean(tb) * 1e3, runs, argv[3]);
    std::printf("B/A  %.3f by the medians, %.3f by the means\n", Median(tb) / Median(ta), Mean(tb) / Mean(ta));
    return 0;
}
