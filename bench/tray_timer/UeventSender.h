#pragma once

// Sends uevents of the backlight class as the kernel does (a datagram to group 1 of
// NETLINK_KOBJECT_UEVENT), into the network namespace of a given process, so that only that
// process receives them. Needs root.

#include <sys/types.h>

#include <string>

namespace bench {

class UeventSender {
  public:
    explicit UeventSender(pid_t process);
    ~UeventSender();
    UeventSender(const UeventSender&) = delete;
    UeventSender& operator=(const UeventSender&) = delete;

    // A "change" of the device at devpath; false when it could not be sent.
    bool SendChange(const std::string& devpath);

  private:
    int socket_ = -1;
    long sequence_ = 0;
};

}  // namespace bench
