/*
 * Shows hints for controls through one shared tooltip window. The constructor loads comctl32.dll
 * at run time and creates the window, SetTip registers a control or changes its text, and the
 * destructor undoes the setup in reverse. If the setup fails, SetTip does nothing.
 */
#include "ToolTips.h"

#include <algorithm>

#include "Window.h"

namespace lumeno::win32 {

namespace {

// Registers the tooltip class; false when the library cannot be used.
bool InitTooltipClass(HMODULE commonControls) {
    using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = reinterpret_cast<InitCommonControlsExFunction>(
        reinterpret_cast<void*>(GetProcAddress(commonControls, "InitCommonControlsEx")));
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    // The function is looked up by name and is null in a library that lacks it, so that is tested
    // before the call.
    return init != nullptr && init(&controls) != FALSE;
}

}  // namespace

ToolTips::ToolTips(HWND owner) : owner_(owner), commonControls_(LoadLibraryA("comctl32.dll")) {
    // Without the library the controls simply show no tips.
    if (commonControls_ != nullptr && InitTooltipClass(commonControls_)) {
        tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                                nullptr, ModuleInstance(), nullptr);
    }
}

ToolTips::~ToolTips() {
    // The window goes before the library, because its window procedure lives in there.
    if (tips_ != nullptr) {
        DestroyWindow(tips_);
    }
    if (commonControls_ != nullptr) {
        FreeLibrary(commonControls_);
    }
}

void ToolTips::SetTip(HWND control, const std::string& text) {
    if (tips_ == nullptr) {
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND says that uId is a window handle. TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages itself, so nobody has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The structure wants a non-const pointer, but both messages below only read the text.
    tool.lpszText = const_cast<char*>(text.c_str());
    // A control is added once; later calls replace its text, so it never has two tools.
    if (std::find(tools_.begin(), tools_.end(), control) != tools_.end()) {
        SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        tools_.push_back(control);
    }
}

}  // namespace lumeno::win32
