/*
 * Checks how kernel uevent datagrams are parsed and sorted into backlight and display connector
 * events, and how UeventSocket reads them. The parser tests feed byte strings laid out as the
 * kernel sends them: an "action@devpath" header, then KEY=value fields, with NUL bytes between.
 * The socket tests use a socket pair in place of the kernel, and a child process to try the real
 * kernel group without privileges.
 */
#include "backend/Uevent.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/UeventSocket.h"

namespace lumeno::linux_backend {
namespace {

using namespace std::string_literals;

// The s suffix keeps the whole length; as a plain C string the datagram would end at its first
// NUL. An escape takes up to three octal digits, so a field that begins with 0 to 7 must start a
// new literal after "\0".
const std::string kHotkey =
    "change@/devices/pci0000:00/0000:00:02.0/backlight/acpi_video0\0"
    "ACTION=change\0DEVPATH=/devices/pci0000:00/0000:00:02.0/backlight/acpi_video0\0"
    "SUBSYSTEM=backlight\0SOURCE=hotkey\0SEQNUM=4711\0"s;

TEST(Uevent, KernelEventsOfTheBacklightClassConcernItOthersDoNot) {
    const struct {
        const char* what;
        std::string datagram;
        bool parsed;
        bool backlight;
    } cases[] = {
        {"a brightness key", kHotkey, true, true},
        {"a device that comes",
         "add@/devices/platform/thinkpad_acpi/backlight/thinkpad_screen\0ACTION=add\0"
         "SUBSYSTEM=backlight\0"s,
         true, true},
        {"a network device", "add@/devices/virtual/net/veth0\0ACTION=add\0SUBSYSTEM=net\0"s, true,
         false},
        {"a last field without its NUL byte", "change@/x\0SUBSYSTEM=backlight"s, true, true},
        {"similar keys are other keys",
         "change@/x\0SUBSYSTEMS=backlight\0DEVTYPE=backlight\0subsystem=backlight\0"s, true, false},
        {"fields without '=' are skipped", "change@/x\0junk\0\0SUBSYSTEM=backlight\0"s, true, true},
        {"udev's re-broadcast", "libudev\0\xfe\xed\xca\xfe\0SUBSYSTEM=backlight\0"s, false, false},
        {"no header", "SUBSYSTEM=backlight\0"s, false, false},
        {"a header without an action", "@/devices/x\0SUBSYSTEM=backlight\0"s, false, false},
        {"nothing", ""s, false, false},
        {"only NUL bytes", "\0\0\0"s, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<Uevent> event = ParseUevent(c.datagram);
        EXPECT_EQ(event.has_value(), c.parsed) << c.what;
        // The test of event comes first, as a datagram that was not parsed has nothing to
        // dereference.
        EXPECT_EQ(event && ConcernsBacklight(*event), c.backlight) << c.what;
    }
}

// All three must hold: the action is "change", the subsystem is drm, and HOTPLUG is 1. Each row
// after the first breaks at least one of them.
TEST(Uevent, ADrmCardsHotplugEventConcernsTheConnectors) {
    const struct {
        const char* what;
        std::string datagram;
        bool connectors;
    } cases[] = {
        {"a monitor plugged in or out",
         "change@/devices/pci0000:00/0000:00:02.0/drm/card0\0ACTION=change\0"
         "DEVPATH=/devices/pci0000:00/0000:00:02.0/drm/card0\0SUBSYSTEM=drm\0HOTPLUG=1\0"
         "CONNECTOR=95\0SEQNUM=4712\0"s,
         true},
        {"a connector's property, no hotplug",
         "change@/devices/x/drm/card0\0SUBSYSTEM=drm\0PROPERTY=77\0"s, false},
        {"HOTPLUG other than 1", "change@/devices/x/drm/card0\0SUBSYSTEM=drm\0HOTPLUG=0\0"s, false},
        {"a card that comes", "add@/devices/x/drm/card1\0SUBSYSTEM=drm\0HOTPLUG=1\0"s, false},
        {"another subsystem", "change@/devices/x\0SUBSYSTEM=backlight\0HOTPLUG=1\0"s, false},
    };
    for (const auto& c : cases) {
        const std::optional<Uevent> event = ParseUevent(c.datagram);
        // ASSERT leaves the test here, because the next lines dereference the event.
        ASSERT_TRUE(event) << c.what;
        EXPECT_EQ(ConcernsDisplayConnectors(*event), c.connectors) << c.what;
        // Looks only at rows that concern the connectors; the backlight row may well concern the
        // backlight.
        EXPECT_FALSE(ConcernsBacklight(*event) && c.connectors) << c.what;
    }
}

TEST(Uevent, TheFieldsOfAKernelEvent) {
    const std::optional<Uevent> event = ParseUevent(kHotkey);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->action, "change");
    EXPECT_EQ(event->devpath, "/devices/pci0000:00/0000:00:02.0/backlight/acpi_video0");
    EXPECT_EQ(event->subsystem, "backlight");
}

TEST(UeventSocket, DrainTakesEveryWaitingDatagramWithoutBlocking) {
    // Datagram sockets keep each message apart, and the non-blocking mode makes a read from an
    // empty queue return instead of hanging the test.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    UeventSocket socket{UniqueFd(pair[0])};
    const UniqueFd sender(pair[1]);
    EXPECT_TRUE(socket.Drain().datagrams.empty());
    // A long datagram must come back uncut.
    const std::string big(5000, 'x');
    for (const std::string& d : {kHotkey, "one"s, big}) {
        ASSERT_EQ(::send(sender.Get(), d.data(), d.size(), 0), static_cast<ssize_t>(d.size()));
    }
    const UeventSocket::Batch batch = socket.Drain();
    // The order of sending is kept, and kHotkey is compared beyond its NUL bytes.
    EXPECT_EQ(batch.datagrams, (std::vector<std::string>{kHotkey, "one", big}));
    EXPECT_FALSE(batch.overflowed);
    EXPECT_TRUE(socket.Drain().datagrams.empty());
}

TEST(UeventSocket, AnyUserMayJoinTheKernelsGroup) {
    // As root, the check runs as nobody: joining must need no privilege.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Giving up root cannot be undone, so it happens in a child. The child ends with _exit, which
    // skips the exit handlers inherited from the test program. Its status is 0 when the group was
    // joined, 1 when it was not, 2 when root could not be given up.
    if (child == 0) {
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) {
            ::_exit(2);
        }
        ::_exit(UeventSocket::OpenKernel() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only for a child that ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace lumeno::linux_backend
