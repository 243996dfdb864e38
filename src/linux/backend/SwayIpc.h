#pragma once

// sway's IPC: the i3 protocol over the socket that SWAYSOCK names. The program uses one message:
// a command, such as moving one of its windows.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

// A RUN_COMMAND message: "i3-ipc", the payload's length and the type 0 in the machine's byte
// order, then the command.
std::string RunCommandMessage(std::string_view command);

// sway's command that puts the X window's top-left corner at that point of its layout.
std::string MoveWindowCommand(unsigned long x11Window, std::int32_t x, std::int32_t y);

// Whether sway's reply to a command says every command in it succeeded.
bool ReplySucceeded(std::string_view payload);

class SwayIpc {
  public:
    explicit SwayIpc(std::string socketPath) : path_(std::move(socketPath)) {}

    // Runs a command and waits at most timeout for sway's reply; false when sway cannot be
    // reached, does not answer in time, or says the command failed. Connects on first use and
    // again after a failure.
    bool RunCommand(std::string_view command, std::chrono::milliseconds timeout);

  private:
    std::string path_;
    UniqueFd socket_;
};

}  // namespace lumeno::linux_backend
