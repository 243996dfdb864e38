// BacklightSource's watching of changes made elsewhere; reading and writing are in
// BacklightSource.cpp.

#include "app/Errors.h"
#include "backend/BacklightSource.h"

namespace lumeno::linux_backend {

bool BacklightSource::WatchesAtNoCost() const {
    return changes_ != nullptr;
}

void BacklightSource::StartWatching(std::function<void(std::int32_t level)> onChanged) {
    if (changes_ == nullptr) {
        return;
    }
    changes_->Start([this, onChanged = std::move(onChanged)] {
        // The level afresh from the preferred device, whatever the event named: the level the
        // user sees is that device's. Nothing is written.
        std::int32_t level = 0;
        try {
            level = ReadLevel();
        } catch (const Exception&) {
            // A device that cannot be read now (gone, or changing) is reported when the user
            // next reads it, not by an error box that nobody asked for.
            return;
        }
        onChanged(level);
    });
}

void BacklightSource::StopWatching() {
    if (changes_ != nullptr) {
        changes_->Stop();
    }
}

}  // namespace lumeno::linux_backend
