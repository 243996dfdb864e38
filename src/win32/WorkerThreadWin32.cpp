#include "WorkerThreadWin32.h"

#include <process.h>

#include <utility>

#include "app/Errors.h"

namespace lumeno::win32 {

WorkerThreadWin32::~WorkerThreadWin32() {
    {
        const ExclusiveLock hold(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    WakeConditionVariable(&wake_);
    if (thread_ != nullptr) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
}

void WorkerThreadWin32::Run(std::function<void()> job) {
    {
        const ExclusiveLock hold(lock_);
        jobs_.push_back(std::move(job));
    }
    // Started late, so that a program that never needs it never pays for it. The C library's
    // own start, so that it sets up what it keeps for each thread.
    if (thread_ == nullptr) {
        thread_ = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &Entry, this, 0, nullptr));
        if (thread_ == nullptr) {
            throw Exception("The program could not start its worker thread");
        }
    }
    WakeConditionVariable(&wake_);
}

unsigned __stdcall WorkerThreadWin32::Entry(void* self) {
    static_cast<WorkerThreadWin32*>(self)->Loop();
    return 0;
}

void WorkerThreadWin32::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            const ExclusiveLock hold(lock_);
            while (!stopping_ && jobs_.empty()) {
                SleepConditionVariableSRW(&wake_, &lock_, INFINITE, 0);
            }
            if (stopping_) {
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

}  // namespace lumeno::win32
