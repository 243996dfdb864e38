#pragma once

// The one thread the Windows program starts, answering the core's BackgroundWork over the
// system's own threads, lock and condition variable: the standard library's threads would
// bring MinGW's POSIX thread layer and its error classes into the program, a tenth of its size.

#include <deque>
#include <functional>

#include "Win32Api.h"

#include "app/WorkerThread.h"

namespace lumeno::win32 {

class WorkerThreadWin32 final : public BackgroundWork {
  public:
    // The thread starts with the first job.
    WorkerThreadWin32() = default;
    // Waits for the job running now (if any) to end; jobs not yet started are dropped.
    ~WorkerThreadWin32() override;
    WorkerThreadWin32(const WorkerThreadWin32&) = delete;
    WorkerThreadWin32& operator=(const WorkerThreadWin32&) = delete;

    void Run(std::function<void()> job) override;

  private:
    static unsigned __stdcall Entry(void* self);
    void Loop();

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    HANDLE thread_ = nullptr;
};

// Holds an SRWLOCK exclusively for one scope.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  private:
    SRWLOCK& lock_;
};

}  // namespace lumeno::win32
