#include "UeventSender.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

namespace {

int OpenNamespace(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    return fd;
}

}  // namespace

UeventSender::UeventSender(pid_t process) {
    // A socket belongs to the namespace it was made in: enter the process's, make it, return.
    const int own = OpenNamespace("/proc/self/ns/net");
    const int theirs = OpenNamespace("/proc/" + std::to_string(process) + "/ns/net");
    const bool entered = ::setns(theirs, CLONE_NEWNET) == 0;
    if (entered) {
        socket_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    }
    const bool back = !entered || ::setns(own, CLONE_NEWNET) == 0;
    ::close(own);
    ::close(theirs);
    if (!back) {
        throw std::runtime_error("cannot return to our own network namespace");
    }
    if (socket_ < 0) {
        throw std::runtime_error("no uevent socket in the program's network namespace");
    }
}

UeventSender::~UeventSender() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

bool UeventSender::SendChange(const std::string& devpath) {
    std::string message = "change@" + devpath;
    const std::string fields[] = {"ACTION=change", "DEVPATH=" + devpath, "SUBSYSTEM=backlight",
                                  "SOURCE=sysfs", "SEQNUM=" + std::to_string(++sequence_)};
    for (const std::string& field : fields) {
        message.push_back('\0');
        message += field;
    }
    message.push_back('\0');
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    to.nl_groups = 1;
    return ::sendto(socket_, message.data(), message.size(), 0,
                    reinterpret_cast<const sockaddr*>(&to),
                    sizeof to) == static_cast<ssize_t>(message.size());
}

}  // namespace bench
