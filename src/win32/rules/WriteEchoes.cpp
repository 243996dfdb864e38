#include "rules/WriteEchoes.h"

#include <algorithm>

#include "ui/SliderScale.h"

namespace lumeno::win32 {

namespace {

// A driver sets the nearest level it supports: its event may tell 62 for a write of 60.
bool SameStep(std::int32_t a, std::int32_t b) {
    return LevelToPosition(a) == LevelToPosition(b);
}

// More writes than any burst of input makes before WMI tells them back: a driver that raises
// no event for a write (one that left the level as it was) leaves no more than this behind.
constexpr std::size_t kMostPending = 16;

}  // namespace

void WriteEchoes::Writing(std::int32_t level) {
    if (pending_.size() == kMostPending) {
        pending_.erase(pending_.begin());
    }
    pending_.push_back(level);
}

void WriteEchoes::WriteFailed(std::int32_t level) {
    const auto last = std::find(pending_.rbegin(), pending_.rend(), level);
    if (last != pending_.rend()) {
        pending_.erase(std::next(last).base());
    }
}

bool WriteEchoes::Echoes(std::int32_t level) {
    const auto echoed =
        std::find_if(pending_.begin(), pending_.end(),
                     [level](std::int32_t written) { return SameStep(written, level); });
    if (echoed == pending_.end()) {
        pending_.clear();
        return false;
    }
    pending_.erase(pending_.begin(), std::next(echoed));
    return true;
}

}  // namespace lumeno::win32
