/*
 * Checks the order in which a worker thread runs its jobs, what a throwing job does to it, and how
 * destruction and Stop treat running and queued jobs. Promises steer the timing instead of sleeps:
 * a job signals the point it has reached or waits to be released, and the tests' waits on these
 * signals are capped at 60 seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "app/WorkerThread.h"

namespace lumeno {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThread, RunsTheJobsInOrderOffTheCallersThread) {
    std::vector<int> order;
    std::thread::id ranOn;
    std::promise<void> done;
    {
        WorkerThread worker;
        for (int i = 0; i < 5; ++i) {
            worker.Run([&order, i] { order.push_back(i); });
        }
        worker.Run([&] {
            ranOn = std::this_thread::get_id();
            done.set_value();
        });
        // Must come before the worker's scope ends, since its destructor drops jobs still queued.
        ASSERT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(WorkerThread, AJobThatRaisesDoesNotEndTheThread) {
    WorkerThread worker;
    std::promise<void> after;
    // An int is no std::exception, so the worker has to catch more than that type; an exception
    // leaving a thread ends the program.
    worker.Run([] { throw 42; });
    worker.Run([&] { after.set_value(); });
    EXPECT_EQ(after.get_future().wait_for(60s), std::future_status::ready);
}

TEST(WorkerThread, EndingWaitsForTheRunningJobAndDropsTheQueuedOnes) {
    std::promise<void> started;
    std::promise<void> release;
    std::promise<void> dropped;
    bool finished = false;
    bool queuedRan = false;
    auto worker = std::make_unique<WorkerThread>();
    worker->Run([&, released = release.get_future().share()] {
        started.set_value();
        released.wait();
        finished = true;
    });
    // The queued job tells when it is thrown away, by the end of what it holds.
    std::shared_ptr<int> held(new int(0), [&dropped](int* value) {
        delete value;
        dropped.set_value();
    });
    // Moved in, so the job holds the last reference and the deleter runs when the job is
    // destroyed.
    worker->Run([&queuedRan, held = std::move(held)] { queuedRan = true; });
    ASSERT_EQ(started.get_future().wait_for(60s), std::future_status::ready);
    // Destruction blocks on the running job, so it needs a thread of its own. Waiting for dropped
    // before the release proves that the queue is emptied while that job still runs.
    std::thread ending([&] { worker.reset(); });
    ASSERT_EQ(dropped.get_future().wait_for(60s), std::future_status::ready);
    release.set_value();
    ending.join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(queuedRan);
}

TEST(WorkerThread, StopEndsAnIdleThreadAndOneNeverStarted) {
    WorkerThread never;
    EXPECT_TRUE(never.Stop(0ms));
    WorkerThread idle;
    std::promise<void> ran;
    idle.Run([&] { ran.set_value(); });
    ASSERT_EQ(ran.get_future().wait_for(60s), std::future_status::ready);
    EXPECT_TRUE(idle.Stop(60s));
}

TEST(WorkerThread, StopGivesUpOnAJobStillRunningAndEndsOnceItHasEnded) {
    std::promise<void> started;
    std::promise<void> release;
    bool queuedRan = false;
    WorkerThread worker;
    worker.Run([&, released = release.get_future().share()] {
        started.set_value();
        released.wait();
    });
    worker.Run([&queuedRan] { queuedRan = true; });
    ASSERT_EQ(started.get_future().wait_for(60s), std::future_status::ready);
    // Giving up does not withdraw the request: after the release the queued job is still not run,
    // and a second Stop reports the end.
    EXPECT_FALSE(worker.Stop(0ms));
    release.set_value();
    EXPECT_TRUE(worker.Stop(60s));
    EXPECT_FALSE(queuedRan);
}

}  // namespace
}  // namespace lumeno
