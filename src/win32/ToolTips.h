#pragma once

// One tooltip control per top-level window, showing a text for each of its child controls.
// It holds the common controls library for as long as its window lives: the library is loaded
// by the first window that shows tips rather than at start, where loading it is a noticeable
// share of the time until the tray icon appears.

#include <string>
#include <vector>

#include "Win32Api.h"

namespace lumeno::win32 {

class ToolTips {
  public:
    explicit ToolTips(HWND owner);
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Shows text while the pointer rests on control; replaces an earlier text.
    void SetTip(HWND control, const std::string& text);

  private:
    HWND owner_;
    HMODULE commonControls_;
    HWND tips_ = nullptr;
    std::vector<HWND> tools_;
};

}  // namespace lumeno::win32
