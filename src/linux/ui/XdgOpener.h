#pragma once

#include "ui/AddressOpener.h"

namespace lumeno::linux_ui {

// Web addresses go to the desktop's default handler through xdg-open, started detached and
// without a shell, so that nothing in the address is ever interpreted.
class XdgOpener final : public AddressOpener {
  public:
    void OpenAddress(const std::string& address) override;
};

}  // namespace lumeno::linux_ui
