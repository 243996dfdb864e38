#pragma once

// A desktop whose taskbar is the given band, as the Linux edition's desktop reports it: what the
// core's placement rules make of a band the Linux rules found.

#include <optional>

#include "taskbar/DesktopGeometry.h"

namespace lumeno::linux_backend {

class BandDesktop final : public DesktopGeometry {
  public:
    BandDesktop(Rect screen, std::optional<Rect> band) : screen_(screen), band_(band) {}
    std::optional<Rect> TaskbarRect(Point) override { return band_; }
    Rect ScreenAt(Point) override { return screen_; }
    Rect WorkAreaAt(Point) override { return screen_; }
    std::optional<Rect> TrayIconArea() override { return std::nullopt; }

  private:
    Rect screen_;
    std::optional<Rect> band_;
};

}  // namespace lumeno::linux_backend
