#include "ThreadRoom.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kvorlan {

namespace {

// The threads of this process that the kernel still counts.
int TasksNow() {
    std::error_code error;
    int tasks = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++tasks;
    return error ? 1 : tasks;
}

// A joined thread is counted against the limit until the kernel has released it, a little after
// the join returns; a thread started in between would find the limit still full.
void AwaitReleased(int tasks) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (TasksNow() > tasks && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

int ThreadRoom(int wanted) {
    const int before = TasksNow();
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    std::vector<std::thread> held;
    held.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
    for (int k = 0; k < wanted; ++k) {
        try {
            held.emplace_back([&] {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return done; });
            });
        } catch (const std::system_error&) {
            break;  // EAGAIN: the limit is reached
        }
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    released.notify_all();
    for (std::thread& t : held) t.join();
    AwaitReleased(before);
    return static_cast<int>(held.size());
}

std::string NoThreadRoomMessage() {
    return "kvorlan: cannot start the " + std::to_string(ThreadsTheWindowNeeds) +
           " threads the window needs (to read the display, for the screen reader, to draw and to build): the "
           "limit of processes is reached; close other programs or raise it (ulimit -u) and start again\n";
}

}  // namespace kvorlan
