#include "Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

pid_t Spawn(const std::vector<std::string>& command) {
    if (command.empty()) {
        throw std::invalid_argument("no command to start");
    }
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            close(null);
        }
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

Child::Child(const std::vector<std::string>& command) : pid_(Spawn(command)) {}

Child::~Child() {
    Stop();
}

bool Child::Running() {
    return !Wait(0).has_value();
}

std::optional<int> Child::Wait(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!reaped_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            status_ = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void Child::Stop() {
    if (reaped_) {
        return;
    }
    kill(pid_, SIGTERM);
    if (!Wait(3000)) {
        kill(pid_, SIGKILL);
        Wait(10000);
    }
}

std::optional<long> Child::CpuTicks() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses: fields are counted after the last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int number = 3; number <= 15 && (fields >> field); ++number) {
        if (number == 14) {
            utime = std::stol(field);
        } else if (number == 15) {
            stime = std::stol(field);
            return utime + stime;
        }
    }
    return std::nullopt;
}

std::optional<long> Child::ResidentKilobytes() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (file >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            file >> kilobytes;
            return kilobytes;
        }
        file.ignore(1 << 16, '\n');
    }
    return std::nullopt;
}

}  // namespace bench
