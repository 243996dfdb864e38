#pragma once

// One tooltip control per top-level window, showing a text for each of its child controls.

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
    HWND tips_;
    std::vector<HWND> tools_;
};

}  // namespace lumeno::win32
