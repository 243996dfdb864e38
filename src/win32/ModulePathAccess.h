#pragma once

// The program's own file as the system names it: GetModuleFileNameW, and the ANSI code page's
// form of a text, telling whether every character had one.

#include "rules/ExecutablePath.h"

namespace lumeno::win32 {

class ModulePathWin32 : public ModulePath {
  public:
    std::u16string WidePath() override;
    AnsiText ToAnsi(const std::u16string& text) override;
};

}  // namespace lumeno::win32
