/*
 * Collects tasks under a mutex and runs them in posting order on the thread that calls drain.
 */
#include "runtime/core/TaskQueue.h"

namespace rt {

void TaskQueue::post(Task task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t TaskQueue::drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_tasks);
    }
    // The lock is already released, so a task may post again without a deadlock.
    for (auto& t : batch) t();
    return batch.size();
}

bool TaskQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

TaskQueue& TaskQueue::main() {
    static TaskQueue q;
    return q;
}

}  // namespace rt
