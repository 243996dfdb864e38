/*
 * Answers geometry questions from plain fields that a test sets beforehand and reads afterwards.
 * The screen and work area ignore the point passed in, so one pair of rectangles serves the whole
 * desktop, while the taskbar query logs its point before answering. The form's setters change only
 * position; a test assigns its size directly.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "taskbar/DesktopGeometry.h"
#include "taskbar/PositionRelative.h"

namespace lumeno::testing {

// One screen with an optional taskbar; every question recorded.
class FakeGeometry : public DesktopGeometry {
  public:
    Rect screen{0, 0, 1366, 768};
    std::optional<Rect> workArea;  // nullopt: the whole screen
    std::optional<Rect> taskbar;   // nullopt: no taskbar
    std::optional<Rect> iconArea;
    std::vector<std::string> questions;

    std::optional<Rect> TaskbarRect(Point near) override {
        questions.push_back("taskbar near " + std::to_string(near.x) + "," +
                            std::to_string(near.y));
        return taskbar;
    }
    Rect ScreenAt(Point) override { return screen; }
    // Not derived from taskbar: with only taskbar set, this still gives the full 1366 by 768
    // screen.
    Rect WorkAreaAt(Point) override { return workArea.value_or(screen); }
    std::optional<Rect> TrayIconArea() override { return iconArea; }
};

class FakeForm : public FormGeometry {
  public:
    std::int32_t left = 464, top = 182, width = 221, height = 147;
    std::int32_t Left() const override { return left; }
    std::int32_t Top() const override { return top; }
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetLeft(std::int32_t value) override { left = value; }
    void SetTop(std::int32_t value) override { top = value; }
};

}  // namespace lumeno::testing
