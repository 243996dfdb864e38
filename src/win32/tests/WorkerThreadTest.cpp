// The Windows program's worker thread and the way its outcomes come back: jobs run one after
// another on one thread of their own; tasks posted from there run on the GUI thread, in the
// order posted, each inside the error report, also inside a message box's own message loop.
// Run under Wine with a real window and message queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PostedTasks.h"
#include "Window.h"
#include "WorkerThreadWin32.h"
#include "app/Errors.h"

namespace lumeno::win32 {
namespace {

constexpr UINT kTasksWaiting = WM_APP + 1;

// A message box whose own message loop runs while it is shown, as MessageBoxA's does.
class LoopingBoxes : public MessageBoxes {
  public:
    void ShowError(const std::string& caption, const std::string& text) override {
        shown.push_back(caption + ": " + text);
        if (whileShown) {
            whileShown();
        }
    }
    std::vector<std::string> shown;
    std::function<void()> whileShown;
};

// A hidden window that runs the posted tasks when woken, as the notification window does.
class TaskWindow : public Window {
  public:
    TaskWindow(ErrorReport& report, PostedTasks*& tasks) : Window(report), tasks_(tasks) {
        Create("LumenoTaskWindowTest", 0, 0, "", WS_POPUP, 0, 0, 0, 0, nullptr);
    }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kTasksWaiting) {
            tasks_->RunPosted();
            return 0;
        }
        return Default(message, wParam, lParam);
    }

  private:
    PostedTasks*& tasks_;
};

// Handles this thread's messages until done says so; false after timeoutMs.
bool PumpUntil(const std::function<bool()>& done, ULONGLONG timeoutMs = 10000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }
    return true;
}

class WorkerThreadTest : public ::testing::Test {
  protected:
    LoopingBoxes boxes;
    ErrorReport report{boxes, "Lumeno Tray"};
    PostedTasks* tasksOfWindow = nullptr;
    TaskWindow window{report, tasksOfWindow};
    PostedTasks tasks{report, [this] { PostMessageA(window.Handle(), kTasksWaiting, 0, 0); }};
    const DWORD guiThread = GetCurrentThreadId();

    void SetUp() override { tasksOfWindow = &tasks; }
};

TEST_F(WorkerThreadTest, JobsRunInOrderOnOneOtherThreadAndTheirOutcomesComeBackInOrder) {
    std::vector<DWORD> jobThreads;
    std::vector<int> outcomes;
    std::vector<DWORD> outcomeThreads;
    {
        WorkerThreadWin32 worker;
        for (int i = 0; i < 200; ++i) {
            worker.Run([&, i] {
                jobThreads.push_back(GetCurrentThreadId());
                tasks.Post([&, i] {
                    outcomes.push_back(i);
                    outcomeThreads.push_back(GetCurrentThreadId());
                });
            });
        }
        ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 200; }));
    }
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i) {
        expected[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(outcomes, expected);
    ASSERT_EQ(jobThreads.size(), 200u);
    EXPECT_NE(jobThreads.front(), guiThread);
    EXPECT_EQ(std::count(jobThreads.begin(), jobThreads.end(), jobThreads.front()), 200);
    EXPECT_EQ(std::count(outcomeThreads.begin(), outcomeThreads.end(), guiThread), 200);
}

TEST_F(WorkerThreadTest, AFailingTaskIsReportedAndTheNextOnesRunInsideTheBoxInOrder) {
    std::vector<std::string> ran;
    std::vector<std::string> ranWhileShown;
    // The box's own message loop runs while it is shown: tasks still waiting run there.
    boxes.whileShown = [&] {
        PumpUntil([&] { return ran.size() == 3; }, 2000);
        ranWhileShown = ran;
    };
    WorkerThreadWin32 worker;
    worker.Run([&] {
        tasks.Post([&] { ran.push_back("first"); });
        tasks.Post([] { throw Exception("U2720Q is not answering: asleep"); });
        tasks.Post([&] { ran.push_back("third"); });
        tasks.Post([&] { ran.push_back("fourth"); });
    });
    ASSERT_TRUE(PumpUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_EQ(ranWhileShown, ran);
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"Lumeno Tray: U2720Q is not answering: asleep."});
}

TEST_F(WorkerThreadTest, GoingWaitsForTheJobRunningAndDropsTheOnesNotStarted) {
    const HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    bool firstEnded = false;
    bool secondRan = false;
    {
        WorkerThreadWin32 worker;
        worker.Run([&] {
            SetEvent(started);
            Sleep(200);
            firstEnded = true;
        });
        ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
        worker.Run([&] { secondRan = true; });
    }
    EXPECT_TRUE(firstEnded);
    EXPECT_FALSE(secondRan);
    CloseHandle(started);
}

TEST_F(WorkerThreadTest, AJobThatRaisesDoesNotEndTheThread) {
    bool after = false;
    {
        WorkerThreadWin32 worker;
        worker.Run([] { throw Exception("a monitor's call failed"); });
        worker.Run([&] { tasks.Post([&] { after = true; }); });
        ASSERT_TRUE(PumpUntil([&] { return after; }));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace lumeno::win32
