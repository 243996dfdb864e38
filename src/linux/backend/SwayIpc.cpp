/*
 * Sends one command to sway over a Unix stream socket and reads back one framed reply. RunCommand
 * connects if there is no socket, writes the message, reads the fixed header, then reads as many
 * payload bytes as the header announces, and hands them to ReplySucceeded. The socket stays open
 * between calls, so each reply has to be consumed whole before the next command, or the stream
 * falls out of step; that is why an incomplete exchange drops the connection.
 */
#include "backend/SwayIpc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace lumeno::linux_backend {

namespace {

constexpr std::string_view kMagic = "i3-ipc";
constexpr std::uint32_t kRunCommand = 0;
// 14 bytes: six of magic, as the view's size leaves out the terminating NUL, and two 32-bit words,
// the length at offset 6 and the type at offset 10.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);
// More than any reply to one command; a longer one is not ours to read.
constexpr std::uint32_t kLongestReply = 64 * 1024;

// Copied byte by byte through memcpy, which keeps the machine's byte order.
void AppendWord(std::string& out, std::uint32_t word) {
    std::array<char, sizeof word> bytes{};
    std::memcpy(bytes.data(), &word, sizeof word);
    out.append(bytes.data(), bytes.size());
}

// Rounds toward zero, so less than a millisecond left counts as 0, and the result is negative once
// the deadline has passed.
std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would end the
        // program by default. A short write is normal, and the loop goes on with the rest.
        const ssize_t written = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A stream may deliver a reply in pieces, so this loops until size bytes are in. Time left is
// worked out anew on each round, so pieces that trickle in or interrupted calls cannot stretch the
// total wait. A size of 0 succeeds at once.
bool ReadExactly(int fd, char* out, std::size_t size,
                 std::chrono::steady_clock::time_point deadline) {
    std::size_t done = 0;
    while (done < size) {
        const std::chrono::milliseconds left = Left(deadline);
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        const ssize_t got = ::recv(fd, out + done, size - done, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

UniqueFd Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to be shorter than sun_path, so that the zeroed array still ends it with a NUL.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return {};
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd ||
        ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    return fd;
}

}  // namespace

std::string RunCommandMessage(std::string_view command) {
    std::string message(kMagic);
    AppendWord(message, static_cast<std::uint32_t>(command.size()));
    AppendWord(message, kRunCommand);
    message.append(command);
    return message;
}

// Window 42 at (-10, 20) gives "[id=42] move absolute position -10 20".
std::string MoveWindowCommand(unsigned long x11Window, std::int32_t x, std::int32_t y) {
    return "[id=" + std::to_string(x11Window) + "] move absolute position " + std::to_string(x) +
           " " + std::to_string(y);
}

bool ReplySucceeded(std::string_view payload) {
    // A list of results, one per command: [{"success": true}, ...].
    bool any = false;
    for (std::size_t at = payload.find("\"success\""); at != std::string_view::npos;
         at = payload.find("\"success\"", at + 1)) {
        // The key with its quotes is 9 characters long; after it, blanks and the colon are skipped
        // to reach the value. One value other than true fails the whole reply, and a reply without
        // the key is no success either.
        std::size_t value = payload.find_first_not_of(" \t\r\n:", at + 9);
        if (value == std::string_view::npos || payload.compare(value, 4, "true") != 0) {
            return false;
        }
        any = true;
    }
    return any;
}

bool SwayIpc::RunCommand(std::string_view command, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!socket_) {
        socket_ = Connect(path_);
    }
    std::array<char, kHeaderSize> header{};
    bool answered = socket_ && WriteAll(socket_.Get(), RunCommandMessage(command)) &&
                    ReadExactly(socket_.Get(), header.data(), header.size(), deadline) &&
                    std::string_view(header.data(), kMagic.size()) == kMagic;
    std::string reply;
    if (answered) {
        std::uint32_t length = 0;
        std::memcpy(&length, header.data() + kMagic.size(), sizeof length);
        // Checked before the resize, so that a wild length cannot cause a huge allocation.
        answered = length <= kLongestReply;
        if (answered) {
            reply.resize(length);
            answered = ReadExactly(socket_.Get(), reply.data(), reply.size(), deadline);
        }
    }
    if (!answered) {
        socket_.Reset();  // a reply may still come: the next command starts afresh
        return false;
    }
    // A command that sway refuses leaves the socket open, because its reply has been read to the
    // end.
    return ReplySucceeded(reply);
}

}  // namespace lumeno::linux_backend
