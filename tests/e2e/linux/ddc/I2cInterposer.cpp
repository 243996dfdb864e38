// Preloaded into a program (LD_PRELOAD), this library answers for /dev/i2c-N as the monitors of
// a fake machine do, below the real libddcutil: the kernel here has no I2C at all.
//
// The test gives the program a mount namespace where /dev holds real i2c nodes (char 89:N),
// /sys a display adapter with DRM connectors and their buses, and /run/udev the udev database
// for them. Opening a node goes to the kernel first, so that a node's permissions refuse as
// they would; where the kernel then has no driver for it, the program gets a descriptor of
// /dev/null that this library serves: I2C_FUNCS, I2C_SLAVE, I2C_RDWR, read and write at the
// slave address reach the monitor in LUMENO_FAKE_MONITORS/monitors/i2c-N (see MonitorOnBus.h).
// libudev trusts only directories on sysfs, so fstatfs and statfs say sysfs for /sys.
//
// Every call on a bus is appended to LUMENO_FAKE_MONITORS/calls.log, one line each:
// "MILLISECONDS PID TID i2c-N WHAT", milliseconds of CLOCK_MONOTONIC.

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "MonitorOnBus.h"

namespace {

using lumeno::e2e::MonitorOnBus;

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// The functions this library stands before, as the next library in line has them.
struct Real {
    decltype(&::open) open = Next<decltype(::open)>("open");
    decltype(&::openat) openat = Next<decltype(::openat)>("openat");
    decltype(&::close) close = Next<decltype(::close)>("close");
    decltype(&::read) read = Next<decltype(::read)>("read");
    decltype(&::write) write = Next<decltype(::write)>("write");
    int (*ioctl)(int, unsigned long, ...) = Next<int(int, unsigned long, ...)>("ioctl");
    decltype(&::fstatfs) fstatfs = Next<decltype(::fstatfs)>("fstatfs");
    decltype(&::statfs) statfs = Next<decltype(::statfs)>("statfs");
};

const Real& TheReal() {
    static const Real real;
    return real;
}

// One per bus in this process: the monitor keeps its EDID pointer and its pending reply
// whichever descriptor reaches it.
struct Bus {
    explicit Bus(int number);
    int number;
    std::mutex mutex;  // one transfer at a time, as on a wire
    MonitorOnBus monitor;
};

struct OpenBus {
    std::shared_ptr<Bus> bus;
    std::uint16_t address = 0;
};

constexpr int kMostDescriptors = 4096;
std::array<std::atomic<bool>, kMostDescriptors> served{};  // whether a descriptor is ours

std::mutex tableMutex;
std::map<int, OpenBus>& OpenBuses() {
    static std::map<int, OpenBus> table;
    return table;
}
std::map<int, std::shared_ptr<Bus>>& Buses() {
    static std::map<int, std::shared_ptr<Bus>> table;
    return table;
}

std::string World() {
    const char* world = std::getenv("LUMENO_FAKE_MONITORS");
    return world != nullptr ? world : "";
}

void Log(int bus, const std::string& what) {
    static const int fd = [] {
        const std::string world = World();
        if (world.empty()) {
            return -1;
        }
        return TheReal().open((world + "/calls.log").c_str(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    }();
    if (fd < 0) {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    char head[96];
    std::snprintf(head, sizeof head, "%lld.%03ld %d %d i2c-%d ",
                  static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
                  (now.tv_nsec / 1000) % 1000, ::getpid(), ::gettid(), bus);
    const std::string line = head + what + "\n";
    // One write with O_APPEND: lines from several processes never interleave.
    [[maybe_unused]] const ssize_t written = TheReal().write(fd, line.data(), line.size());
}

Bus::Bus(int busNumber)
    : number(busNumber),
      monitor(World() + "/monitors/i2c-" + std::to_string(busNumber),
              [busNumber](std::string_view what) { Log(busNumber, std::string(what)); }) {}

// The bus number of "/dev/i2c-N", or -1.
int BusOfPath(const char* path) {
    if (path == nullptr || World().empty()) {
        return -1;
    }
    constexpr std::string_view prefix = "/dev/i2c-";
    const std::string_view text = path;
    if (text.substr(0, prefix.size()) != prefix || text.size() == prefix.size()) {
        return -1;
    }
    int number = 0;
    for (const char digit : text.substr(prefix.size())) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

bool Served(int fd) {
    return fd >= 0 && fd < kMostDescriptors && served[static_cast<std::size_t>(fd)].load();
}

// A copy: another thread may close the descriptor meanwhile.
std::optional<OpenBus> Find(int fd) {
    std::lock_guard lock(tableMutex);
    const auto found = OpenBuses().find(fd);
    if (found == OpenBuses().end()) {
        return std::nullopt;
    }
    return found->second;
}

void SetAddress(int fd, std::uint16_t address) {
    std::lock_guard lock(tableMutex);
    if (const auto found = OpenBuses().find(fd); found != OpenBuses().end()) {
        found->second.address = address;
    }
}

// The kernel decides on permissions and on the node's existence; where it has no driver for
// the node, the monitor's bus answers instead.
int OpenBusNode(int busNumber, const char* path, int flags) {
    const int probe = TheReal().open(path, flags);
    if (probe >= 0) {
        TheReal().close(probe);
    } else if (errno != ENXIO && errno != ENODEV) {
        const int error = errno;
        Log(busNumber, std::string("open: ") + std::strerror(error));
        errno = error;
        return -1;
    }
    const int fd = TheReal().open("/dev/null", O_RDWR | (flags & (O_CLOEXEC | O_NONBLOCK)));
    if (fd < 0) {
        return -1;
    }
    if (fd >= kMostDescriptors) {
        TheReal().close(fd);
        errno = EMFILE;
        return -1;
    }
    {
        std::lock_guard lock(tableMutex);
        auto& bus = Buses()[busNumber];
        if (!bus) {
            bus = std::make_shared<Bus>(busNumber);
        }
        OpenBuses()[fd] = OpenBus{bus, 0};
        served[static_cast<std::size_t>(fd)] = true;
    }
    Log(busNumber, "open");
    return fd;
}

int OpenAt(int directory, const char* path, int flags, mode_t mode) {
    if (const int bus = BusOfPath(path); bus >= 0) {
        return OpenBusNode(bus, path, flags);
    }
    return TheReal().openat(directory, path, flags, mode);
}

mode_t ModeOf(int flags, va_list arguments) {
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        return static_cast<mode_t>(va_arg(arguments, int));
    }
    return 0;
}

int Transfer(const OpenBus& open, std::uint16_t address, bool reading, std::uint8_t* data,
             std::size_t size) {
    std::lock_guard lock(open.bus->mutex);
    return reading ? open.bus->monitor.Read(address, data, size)
                   : open.bus->monitor.Write(address, data, size);
}

// I2C_RDWR: the messages in order, as one transaction; the first failure ends it.
int ReadWrite(const OpenBus& open, const i2c_rdwr_ioctl_data* request) {
    if (request == nullptr || request->nmsgs == 0 || request->nmsgs > I2C_RDWR_IOCTL_MAX_MSGS) {
        errno = EINVAL;
        return -1;
    }
    for (unsigned i = 0; i < request->nmsgs; ++i) {
        const i2c_msg& message = request->msgs[i];
        const int error =
            Transfer(open, message.addr, (message.flags & I2C_M_RD) != 0, message.buf, message.len);
        if (error != 0) {
            errno = error;
            return -1;
        }
    }
    return static_cast<int>(request->nmsgs);
}

int ServeIoctl(int fd, unsigned long request, void* argument) {
    const std::optional<OpenBus> open = Find(fd);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    switch (request) {
        case I2C_FUNCS:
            *static_cast<unsigned long*>(argument) = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
            return 0;
        case I2C_SLAVE:
        case I2C_SLAVE_FORCE:
            SetAddress(fd, static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(argument)));
            return 0;
        case I2C_TIMEOUT:
        case I2C_RETRIES:
            return 0;
        case I2C_RDWR:
            return ReadWrite(*open, static_cast<const i2c_rdwr_ioctl_data*>(argument));
        default:
            Log(open->bus->number, "ioctl " + std::to_string(request) + " not served");
            errno = ENOTTY;
            return -1;
    }
}

bool OnSysfs(const std::string& path) {
    return path == "/sys" || path.rfind("/sys/", 0) == 0;
}

// /sys is a tmpfs in the test's namespace; libudev would ignore it.
void SayTheTruthAboutSys(const std::string& path, struct statfs* buffer) {
    if (OnSysfs(path)) {
        buffer->f_type = SYSFS_MAGIC;
    }
}

std::string PathOfDescriptor(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(AT_FDCWD, path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAt(directory, path, flags, mode);
}

// What fortified callers reach for a call without a mode.
int __open_2(const char* path, int flags) {
    return OpenAt(AT_FDCWD, path, flags, 0);
}
int __openat_2(int directory, const char* path, int flags) {
    return OpenAt(directory, path, flags, 0);
}

// On 64-bit systems the 64 variants are the same calls under other names.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int directory, const char* path, int flags, ...) __attribute__((alias("openat")));
int __open64_2(const char* path, int flags) __attribute__((alias("__open_2")));
int __openat64_2(int directory, const char* path, int flags) __attribute__((alias("__openat_2")));

int close(int fd) {
    if (Served(fd)) {
        std::shared_ptr<Bus> bus;
        {
            std::lock_guard lock(tableMutex);
            const auto found = OpenBuses().find(fd);
            if (found != OpenBuses().end()) {
                bus = found->second.bus;
                OpenBuses().erase(found);
            }
            served[static_cast<std::size_t>(fd)] = false;
        }
        if (bus) {
            Log(bus->number, "close");
        }
    }
    return TheReal().close(fd);
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (!Served(fd)) {
        return TheReal().read(fd, buffer, size);
    }
    const std::optional<OpenBus> open = Find(fd);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    if (const int error =
            Transfer(*open, open->address, true, static_cast<std::uint8_t*>(buffer), size);
        error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    if (!Served(fd)) {
        return TheReal().write(fd, buffer, size);
    }
    const std::optional<OpenBus> open = Find(fd);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    // The monitor only reads the bytes; MonitorOnBus takes a mutable buffer for both ways.
    std::string copy(static_cast<const char*>(buffer), size);
    if (const int error = Transfer(*open, open->address, false,
                                   reinterpret_cast<std::uint8_t*>(copy.data()), size);
        error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (Served(fd)) {
        return ServeIoctl(fd, request, argument);
    }
    return TheReal().ioctl(fd, request, argument);
}

int fstatfs(int fd, struct statfs* buffer) {
    const int result = TheReal().fstatfs(fd, buffer);
    if (result == 0 && !World().empty()) {
        SayTheTruthAboutSys(PathOfDescriptor(fd), buffer);
    }
    return result;
}

int fstatfs64(int fd, struct statfs64* buffer) {
    return fstatfs(fd, reinterpret_cast<struct statfs*>(buffer));
}

int statfs(const char* path, struct statfs* buffer) {
    const int result = TheReal().statfs(path, buffer);
    if (result == 0 && !World().empty()) {
        char resolved[4096];
        if (::realpath(path, resolved) != nullptr) {
            SayTheTruthAboutSys(resolved, buffer);
        }
    }
    return result;
}

int statfs64(const char* path, struct statfs64* buffer) {
    return statfs(path, reinterpret_cast<struct statfs*>(buffer));
}

}  // extern "C"
