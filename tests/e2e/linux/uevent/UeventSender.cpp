// Sends one uevent the way the kernel does: a datagram "ACTION@DEVPATH" followed by
// ACTION=, DEVPATH=, SUBSYSTEM=, SEQNUM= and any further KEY=VALUE fields, each ending in a NUL
// byte, to multicast group 1 of NETLINK_KOBJECT_UEVENT in the caller's network namespace. A
// fake backlight on tmpfs has no kernel device to raise one. Sending to the group needs
// CAP_NET_ADMIN; run it in the program's own network namespace (nsenter --net) so that no
// other program on the machine receives it.
//
// Usage: lumeno-e2e-uevent ACTION DEVPATH SUBSYSTEM [KEY=VALUE...]

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: lumeno-e2e-uevent ACTION DEVPATH SUBSYSTEM [KEY=VALUE...]\n");
        return 2;
    }
    const std::string action = argv[1];
    const std::string devpath = argv[2];
    std::string message = action + "@" + devpath;
    message.push_back('\0');
    const auto field = [&message](const std::string& text) {
        message += text;
        message.push_back('\0');
    };
    field("ACTION=" + action);
    field("DEVPATH=" + devpath);
    field("SUBSYSTEM=" + std::string(argv[3]));
    for (int i = 4; i < argc; ++i) {
        field(argv[i]);
    }
    field("SEQNUM=" + std::to_string(std::time(nullptr)));

    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) {
        std::fprintf(stderr, "socket: %s\n", std::strerror(errno));
        return 1;
    }
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    to.nl_groups = 1;  // the kernel's own group
    const ssize_t sent = ::sendto(fd, message.data(), message.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    const int error = errno;
    ::close(fd);
    if (sent != static_cast<ssize_t>(message.size())) {
        std::fprintf(stderr, "sendto: %s\n", std::strerror(error));
        return 1;
    }
    return 0;
}
