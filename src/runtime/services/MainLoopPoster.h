#pragma once

#include "runtime/core/TaskQueue.h"

#include <functional>
#include <memory>

namespace rt::services {

// Runs work later on the main loop (the main task queue), and never once its owner is gone.
class MainLoopPoster {
public:
    void post(std::function<void()> task) {
        TaskQueue::main().post([alive = std::weak_ptr<int>(m_alive), task = std::move(task)] {
            if (alive.lock()) task();
        });
    }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace rt::services
