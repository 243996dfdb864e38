#include "app/WorkerThread.h"

#include <utility>

namespace lumeno {

WorkerThread::~WorkerThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool WorkerThread::Stop(std::chrono::milliseconds patience) {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        wake_.notify_one();
        if (!ended_.wait_for(lock, patience, [this] { return !looping_; })) {
            return false;
        }
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    return true;
}

void WorkerThread::Run(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started late, so that a program that never needs it never pays for it.
        if (!thread_.joinable()) {
            looping_ = true;
            thread_ = std::thread([this] { Loop(); });
        }
    }
    wake_.notify_one();
}

void WorkerThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                looping_ = false;
                ended_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A job reports its own outcome (posted to the GUI thread); nothing may end the thread.
        try {
            job();
        } catch (...) {
        }
    }
}

}  // namespace lumeno
