#include "backend/UeventSocket.h"

#include <linux/netlink.h>
#include <sys/socket.h>

#include <cerrno>

namespace lumeno::linux_backend {

namespace {

constexpr unsigned kKernelGroup = 1;
// A uevent is at most 2048 bytes of fields plus its header.
constexpr std::size_t kLargestDatagram = 8192;

}  // namespace

UeventSocket UeventSocket::OpenKernel() {
    UniqueFd fd(
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT));
    if (!fd) {
        return {};
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_pid = 0;  // the kernel picks a free port
    address.nl_groups = kKernelGroup;
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    return UeventSocket(std::move(fd));
}

UeventSocket::Batch UeventSocket::Drain() {
    Batch batch;
    if (!fd_) {
        return batch;
    }
    std::string buffer(kLargestDatagram, '\0');
    for (;;) {
        const ssize_t got = ::recv(fd_.Get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got > 0) {
            batch.datagrams.emplace_back(buffer.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            return batch;  // an empty datagram, or a closed peer: either way, nothing to parse
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == ENOBUFS) {
            batch.overflowed = true;
            continue;
        }
        return batch;  // EAGAIN: nothing more waiting; anything else: nothing to read either
    }
}

}  // namespace lumeno::linux_backend
