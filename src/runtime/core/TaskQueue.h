#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Worker threads post results here; the main thread runs them at one point of the frame.
// A task posted while draining runs in the next drain, never in the same one.
class TaskQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs the tasks posted before this call; returns how many ran.
    std::size_t drain();
    bool empty() const;

    // The main loop's queue.
    static TaskQueue& main();

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

}  // namespace rt
