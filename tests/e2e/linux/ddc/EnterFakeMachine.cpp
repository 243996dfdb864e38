// Run as root in a fresh mount namespace (unshare -m): shows a command the fake machine a test
// built in WORLD (see monitors.sh), then runs the command in it.
//
//   lumeno-e2e-enter WORLD BACKLIGHT COMMAND...
//
// /sys becomes a tmpfs showing the real entries and WORLD/sys merged: a folder both have is
// merged, any other name the world has wins, and the world holds class/drm, class/i2c-dev and
// bus/i2c whole. Entries are bound, not copied, so that the kernel's attributes stay live and a
// test's changes to the world show at once; links are copied. /sys/class/backlight shows the
// fake tree BACKLIGHT. /dev and /run become overlays with WORLD/dev (the i2c nodes) and
// WORLD/run (the udev database) on top. Nothing outside the namespace changes.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kHeldWhole = {"/class/drm", "/class/i2c-dev", "/bus/i2c"};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "lumeno-e2e-enter: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void Mount(const std::string& source, const std::string& target, const char* type,
           unsigned long flags, const std::string& options = {}) {
    if (::mount(source.c_str(), target.c_str(), type, flags,
                options.empty() ? nullptr : options.c_str()) != 0) {
        Fail("mount " + source + " on " + target);
    }
}

void Bind(const fs::path& source, const fs::path& target, bool directory) {
    std::error_code ignored;
    if (directory) {
        fs::create_directory(target, ignored);
    } else {
        std::ofstream{target};
    }
    Mount(source, target, nullptr, MS_BIND | MS_REC);
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// /sys + folder shows real + folder and world + folder.
void Merge(const fs::path& real, const fs::path& world, const std::string& folder) {
    std::set<std::string> names;
    for (const fs::path& root : {real, world}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root.string() + folder, error)) {
            names.insert(entry.path().filename());
        }
    }
    for (const std::string& name : names) {
        const std::string inner = folder + "/" + name;
        const fs::path mine = world.string() + inner, theirs = real.string() + inner;
        const fs::path target = "/sys" + inner;
        if (IsFolder(mine) && IsFolder(theirs) && kHeldWhole.count(inner) == 0) {
            fs::create_directory(target);
            Merge(real, world, inner);
            continue;
        }
        const fs::path source = Exists(mine) ? mine : theirs;
        if (fs::is_symlink(source)) {
            fs::create_symlink(fs::read_symlink(source), target);
        } else {
            Bind(source, target, IsFolder(source));
        }
    }
}

// Mount points below a folder, shallowest first, from this namespace's mount table.
std::vector<std::string> MountsBelow(const std::string& folder) {
    std::vector<std::string> found;
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        fields >> id >> parent >> device >> root >> point;
        if (point.rfind(folder + "/", 0) == 0) {
            found.push_back(point.substr(folder.size()));
        }
    }
    return found;
}

// An overlay on FOLDER with UPPER on top; the real folder's own mounts (such as /dev/pts) are
// put back on top of it.
void Overlay(const std::string& folder, const fs::path& keep, const fs::path& upper,
             const fs::path& work) {
    fs::create_directories(keep);
    fs::create_directories(work);
    Mount(folder, keep, nullptr, MS_BIND | MS_REC);
    const std::vector<std::string> below = MountsBelow(keep.string());
    Mount(
        "fake" + folder.substr(1), folder, "overlay", 0,
        "lowerdir=" + keep.string() + ",upperdir=" + upper.string() + ",workdir=" + work.string());
    std::set<std::string> done;
    for (const std::string& point : below) {
        // A mount below one put back already came with it.
        bool covered = false;
        for (const std::string& outer : done) {
            covered = covered || point == outer || point.rfind(outer + "/", 0) == 0;
        }
        if (!covered) {
            Mount(keep.string() + point, folder + point, nullptr, MS_BIND | MS_REC);
            done.insert(point);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: lumeno-e2e-enter WORLD BACKLIGHT COMMAND...\n");
        return 2;
    }
    const fs::path world = argv[1], backlight = argv[2];
    const fs::path keep = world / "namespace";
    try {
        fs::create_directories(keep / "sys");
        Mount("/sys", keep / "sys", nullptr, MS_BIND | MS_REC);
        Mount("fake-sysfs", "/sys", "tmpfs", 0, "mode=755");
        Merge(keep / "sys", world / "sys", "");
        fs::create_directories("/sys/class/backlight");
        Mount(backlight, "/sys/class/backlight", nullptr, MS_BIND);

        Overlay("/dev", keep / "dev", world / "dev", world / "dev-work");
        Overlay("/run", keep / "run", world / "run", world / "run-work");
    } catch (const fs::filesystem_error& error) {
        std::fprintf(stderr, "lumeno-e2e-enter: %s\n", error.what());
        return 1;
    }
    ::execvp(argv[3], argv + 3);
    Fail(std::string("exec ") + argv[3]);
}
