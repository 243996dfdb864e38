#pragma once

#include <cstdint>

#include "taskbar/DesktopGeometry.h"

namespace lumeno {

// A window's outer geometry; each write moves the window at once, visible or not.
class FormGeometry {
  public:
    virtual ~FormGeometry() = default;
    virtual std::int32_t Left() const = 0;
    virtual std::int32_t Top() const = 0;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetLeft(std::int32_t left) = 0;
    virtual void SetTop(std::int32_t top) = 0;
};

// Moves form beside the taskbar, centred along it on (x, y), margin pixels away from it. Not
// moved when the taskbar's edge is unknown.
void PlaceNearTaskbar(DesktopGeometry& desktop, FormGeometry& form, std::int32_t x, std::int32_t y,
                      std::int32_t margin);

// Moves form the least distance that puts it wholly inside the work area of the screen that
// holds the point; a form larger than the area keeps its left or top edge on the area's.
void KeepInsideWorkArea(DesktopGeometry& desktop, FormGeometry& form, Point near);

// Offsets from the right and bottom edges of the screen that holds the point.
void SetRightOffset(DesktopGeometry& desktop, FormGeometry& form, std::int32_t offset, Point near);
void SetBottomOffset(DesktopGeometry& desktop, FormGeometry& form, std::int32_t offset, Point near);

}  // namespace lumeno
