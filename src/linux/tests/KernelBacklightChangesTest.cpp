/*
 * Drives KernelBacklightChanges with hand-written uevent datagrams and counts the reports that
 * come back. The fixture keeps the sending end of a socket pair and gives the other end to the
 * watcher through a factory. A test starts a watch, sends datagrams and then runs Qt's event loop,
 * without which nothing is delivered. Handlers run inside an entry function that counts its calls
 * and keeps the text of exceptions.
 */
#include "backend/KernelBacklightChanges.h"

#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

using namespace std::string_literals;

// The s suffix keeps the NUL bytes that end each field; built from a plain char pointer, the
// string would stop at the first one.
const std::string kBacklight = "change@/devices/backlight/acpi_video0\0SUBSYSTEM=backlight\0"s;
const std::string kNetwork = "add@/devices/virtual/net/veth0\0SUBSYSTEM=net\0"s;
const std::string kHotplug = "change@/devices/drm/card0\0SUBSYSTEM=drm\0HOTPLUG=1\0"s;

// The uevents come from a socket pair the test writes to, delivered by Qt's event loop.
class KernelBacklightChangesTest : public ::testing::Test {
  public:
    KernelBacklightChangesTest() {
        int pair[2];
        // SOCK_DGRAM keeps every Send one separate message, and SOCK_NONBLOCK makes a read from an
        // empty socket return instead of stalling the event loop.
        if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) == 0) {
            receiver_ = pair[0];
            sender_.Reset(pair[1]);
        }
    }
    void Send(const std::string& datagram) {
        // A failed ASSERT leaves only Send, not the test that called it.
        ASSERT_EQ(::send(sender_.Get(), datagram.data(), datagram.size(), 0),
                  static_cast<ssize_t>(datagram.size()));
    }
    // Runs the event loop for ms, or until there are count reports.
    void Run(int ms, int count = -1) {
        // With the default count of -1 the condition is never met, as reports_ does not go below
        // 0, so the loop runs for the full time. Tests use that to show that no further report
        // follows.
        RunUntil(ms, [this, count] { return reports_ == count; });
    }
    void RunUntil(int ms, const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && !done()) {
            // Handles what is pending, for at most about 10 ms, so the deadline and done() are
            // looked at again between passes.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // QCoreApplication keeps references to argc and argv, so these three members must stay
    // declared before app_ and outlive it.
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
    // A plain number, because ownership passes to the UniqueFd that the factory below makes from
    // it.
    int receiver_ = -1;
    UniqueFd sender_;
    int reports_ = 0;
    int connectorReports_ = 0;
    int entries_ = 0;
    std::vector<std::string> escaped_;
    // Declared last, so it is destroyed first, while the application and the counters its
    // callbacks use still exist.
    KernelBacklightChanges changes_{[this](const std::function<void()>& handler) {
                                        ++entries_;
                                        try {
                                            handler();
                                        } catch (const std::exception& error) {
                                            escaped_.push_back(error.what());
                                        }
                                    },
                                    [this] { return UeventSocket(UniqueFd(receiver_)); }};
};

TEST_F(KernelBacklightChangesTest, ABurstOfBacklightEventsIsOneReportOtherEventsNone) {
    changes_.Start([this] { ++reports_; });
    Send(kNetwork);
    Send(kBacklight);
    Send(kBacklight);
    Send(kBacklight);
    // Returns at the first report; the 200 ms after it give a wrongly split burst time to show a
    // second one.
    Run(5000, 1);
    Run(200);
    EXPECT_EQ(reports_, 1);
    Send(kNetwork);
    Send("garbage"s);
    Run(300);
    EXPECT_EQ(reports_, 1);
    EXPECT_GE(entries_, 1);
}

TEST_F(KernelBacklightChangesTest, NothingIsReportedWhileStopped) {
    changes_.Start([this] { ++reports_; });
    changes_.Stop();
    Send(kBacklight);
    Run(300);
    EXPECT_EQ(reports_, 0);
    // Adds 10 instead of 1, so the final value tells a report to this handler from one to the
    // handler of the first start.
    changes_.Start([this] { reports_ += 10; });
    Run(300);
    EXPECT_EQ(reports_, 0) << "what came while stopped is not reported after a start";
    Send(kBacklight);
    Run(5000, 10);
    EXPECT_EQ(reports_, 10);
}

TEST_F(KernelBacklightChangesTest, HotplugEventsReachTheConnectorsWatcherBacklightEventsTheOther) {
    changes_.Start([this] { ++reports_; });
    changes_.WatchConnectors([this] { ++connectorReports_; });
    Send(kHotplug);
    Send(kHotplug);
    // Run watches reports_ only, so waiting for the other counter needs its own condition.
    RunUntil(5000, [this] { return connectorReports_ > 0; });
    Run(200);
    EXPECT_EQ(connectorReports_, 1) << "a burst is one report";
    EXPECT_EQ(reports_, 0);
    Send(kBacklight);
    Send(kNetwork);
    Run(5000, 1);
    Run(200);
    EXPECT_EQ(reports_, 1);
    EXPECT_EQ(connectorReports_, 1);
}

TEST_F(KernelBacklightChangesTest, ConnectorsAreWatchedWhileTheBacklightIsNot) {
    changes_.Start([this] { ++reports_; });
    changes_.WatchConnectors([this] { ++connectorReports_; });
    changes_.Stop();
    // Sent ahead of the hotplug event, so the backlight event is already in the queue when the
    // connector report is awaited.
    Send(kBacklight);
    Send(kHotplug);
    RunUntil(5000, [this] { return connectorReports_ > 0; });
    EXPECT_EQ(connectorReports_, 1);
    EXPECT_EQ(reports_, 0);
}

TEST_F(KernelBacklightChangesTest, AFailingReportStaysInsideTheEntry) {
    // The exception has to be caught in the entry function, since Qt does not support exceptions
    // thrown through its event loop.
    changes_.Start([] { throw std::runtime_error("read failed"); });
    Send(kBacklight);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && escaped_.empty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(escaped_, (std::vector<std::string>{"read failed"}));
}

}  // namespace
}  // namespace lumeno::linux_backend
