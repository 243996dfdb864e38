// CPU cost of one refresh (read the level, form the tooltip) and of one level change through the
// real backlight provider, on a brightness tree in tmpfs. Prints per-operation figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/BacklightSource.h"
#include "ui/SliderScale.h"

namespace {

class NoSession : public lumeno::linux_backend::SessionBrightness {
  public:
    std::optional<std::string> SetBrightness(const std::string&, std::uint32_t) override {
        return std::string("not used");
    }
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text << "\n";
}

template <class Operation>
std::vector<double> Measure(int runs, int iterations, Operation operation) {
    std::vector<double> perOperationMicros;
    for (int run = 0; run < runs; ++run) {
        const double start = CpuSeconds();
        for (int i = 0; i < iterations; ++i) {
            operation(i);
        }
        perOperationMicros.push_back((CpuSeconds() - start) * 1e6 / iterations);
    }
    std::sort(perOperationMicros.begin(), perOperationMicros.end());
    return perOperationMicros;
}

// One line a figure, its name first, so that a script can pick it out.
void Print(const char* name, const std::vector<double>& micros, double goal, const char* what) {
    const double median = micros[micros.size() / 2];
    std::printf("%-8s min %7.1f us  median %7.1f us  goal < %4.0f us  (%.2f of goal)  %s\n", name,
                micros.front(), median, goal, median / goal, what);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "/dev/shm/lumeno-bench-backlight";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "intel_backlight");
    WriteFile(root / "intel_backlight" / "max_brightness", "937");
    WriteFile(root / "intel_backlight" / "brightness", "468");
    WriteFile(root / "intel_backlight" / "type", "raw");

    NoSession session;
    lumeno::linux_backend::BacklightSource source(root, session);
    std::string hint;
    const auto refresh = Measure(7, 2000, [&](int) {
        const std::int32_t level = source.ReadLevel();
        hint = lumeno::TrayHintText(lumeno::LevelToPosition(level));
    });
    const auto change = Measure(7, 2000, [&](int i) { source.WriteLevel((i % 11) * 10); });
    std::filesystem::remove_all(root);

    std::printf("backlight provider on tmpfs (%s), last hint \"%s\"\n", root.c_str(), hint.c_str());
    Print("refresh", refresh, 50, "read the level, form the hint");
    Print("change", change, 100, "write a level");
    return 0;
}
