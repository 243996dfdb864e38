/*
 * Checks how commands for sway are framed, how its JSON replies are judged, and how SwayIpc
 * behaves over a real Unix socket. The socket tests need no sway: FakeSway serves one client on
 * its own thread and appends what it reads to a vector the test owns. The test looks at that
 * vector once the fake's destructor has joined the thread, so no lock is needed.
 */
#include "backend/SwayIpc.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

using std::chrono::milliseconds;

// A sway that records each message it reads and answers it with the next reply; a message
// with no reply left is read and left unanswered.
class FakeSway {
  public:
    FakeSway(const std::string& path, std::vector<std::string> replies,
             std::vector<std::string>& received)
        : received_(received),
          listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)),
          replies_(std::move(replies)) {
        // The path must be shorter than sun_path; the zeroed structure supplies the NUL that ends
        // it.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        EXPECT_EQ(0, ::bind(listener_.Get(), reinterpret_cast<const sockaddr*>(&address),
                            sizeof address));
        // Listening starts before the thread does, so a client may connect as soon as the
        // constructor returns; the kernel queues it until accept4 runs.
        EXPECT_EQ(0, ::listen(listener_.Get(), 1));
        thread_ = std::thread([this] { Serve(); });
    }
    // If no client ever came, the thread still waits in accept4; the shutdown wakes it, and
    // without that the join would hang.
    ~FakeSway() {
        ::shutdown(listener_.Get(), SHUT_RDWR);
        thread_.join();
    }

  private:
    void Serve() {
        UniqueFd client(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        for (const std::string& reply : replies_) {
            // Six bytes of magic, four of payload length, four of message type.
            char header[14];
            // A hang-up or a failed accept gives another count than 14 and ends the thread.
            if (::recv(client.Get(), header, sizeof header, MSG_WAITALL) != sizeof header) {
                return;
            }
            std::uint32_t length = 0;
            std::memcpy(&length, header + 6, sizeof length);
            std::string payload(length, '\0');
            ::recv(client.Get(), payload.data(), length, MSG_WAITALL);
            received_.push_back(std::string(header, sizeof header) + payload);
            const std::string answer = RunCommandMessage(reply);  // the same framing back
            ::send(client.Get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        char rest[64];
        ::recv(client.Get(), rest, sizeof rest, 0);  // until the program hangs up
    }
    // The caller's vector, which must outlive the fake.
    std::vector<std::string>& received_;
    UniqueFd listener_;
    std::vector<std::string> replies_;
    std::thread thread_;
};

TEST(SwayIpc, MessagesAndReplies) {
    EXPECT_EQ("[id=4194310] move absolute position 534 -20", MoveWindowCommand(4194310, 534, -20));
    const std::string message = RunCommandMessage("reload");
    std::uint32_t length = 0;
    std::uint32_t type = 99;
    // 14 header bytes and the 6 of "reload".
    ASSERT_EQ(20u, message.size());
    std::memcpy(&length, message.data() + 6, 4);
    std::memcpy(&type, message.data() + 10, 4);
    EXPECT_EQ("i3-ipc", message.substr(0, 6));
    EXPECT_EQ(6u, length);
    EXPECT_EQ(0u, type);
    EXPECT_EQ("reload", message.substr(14));

    // A reply counts as success when it holds at least one result and none of them failed.
    const struct {
        const char* reply;
        bool succeeded;
    } cases[] = {
        {R"([ { "success": true } ])", true},
        {R"([{"success":true},{"success":true}])", true},
        {R"([ { "success": false, "parse_error": false, "error": "No matching node." } ])", false},
        {R"([{"success": true}, {"success": false}])", false},
        {"[ ]", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.succeeded, ReplySucceeded(c.reply)) << c.reply;
    }
}

TEST(SwayIpc, RunsCommandsOverOneConnectionAndReadsEachReply) {
    TempFolder folder;
    const std::string path = (folder.Path() / "sway-ipc.sock").string();
    std::vector<std::string> received;
    {
        FakeSway sway(path,
                      {R"([ { "success": false, "error": "No matching node." } ])",
                       R"([ { "success": true } ])"},
                      received);
        SwayIpc ipc(path);
        EXPECT_FALSE(ipc.RunCommand(MoveWindowCommand(7, 1, 2), milliseconds(2000)));
        // The fake accepts a single client, so this succeeds only over the connection of the first
        // command.
        EXPECT_TRUE(ipc.RunCommand(MoveWindowCommand(7, 1, 2), milliseconds(2000)));
        // No reply left: sway reads the command and hangs up, a failure.
        EXPECT_FALSE(ipc.RunCommand("nop", milliseconds(50)));
    }  // the fake sway has read the last command and ends
    // Two and not three: "nop" is taken by the fake's last recv, which records nothing.
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(RunCommandMessage("[id=7] move absolute position 1 2"), received[0]);
    EXPECT_EQ(received[0], received[1]);
}

TEST(SwayIpc, NoSwayListeningIsAFailure) {
    TempFolder folder;
    EXPECT_FALSE(SwayIpc((folder.Path() / "none").string()).RunCommand("nop", milliseconds(50)));
    EXPECT_FALSE(SwayIpc("").RunCommand("nop", milliseconds(50)));
}

}  // namespace
}  // namespace lumeno::linux_backend
