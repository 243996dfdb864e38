#pragma once

// The kernel's uevent broadcast: a NETLINK_KOBJECT_UEVENT socket in multicast group 1, which any
// user may join and which needs no udevd (group 2 carries udev's re-broadcast after its rules,
// and exists only where udevd runs, which containers and minimal systems lack). Nothing in a
// message is trusted: it only says when to read the backlight again.

#include <string>
#include <vector>

#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

class UeventSocket {
  public:
    // Joins the kernel's group, non-blocking; an empty socket when the kernel refuses (a
    // sandbox without netlink).
    static UeventSocket OpenKernel();

    UeventSocket() = default;
    // Any datagram socket, for a source other than the kernel.
    explicit UeventSocket(UniqueFd fd) : fd_(std::move(fd)) {}

    explicit operator bool() const { return static_cast<bool>(fd_); }
    int Fd() const { return fd_.Get(); }

    struct Batch {
        std::vector<std::string> datagrams;
        bool overflowed = false;  // the kernel dropped some: the receive buffer ran full
    };
    // Every datagram waiting, without blocking.
    Batch Drain();

  private:
    UniqueFd fd_;
};

}  // namespace lumeno::linux_backend
