#pragma once

// A fixed dialog frame on X (the About window): centred on the screen frame and all, as the
// window manager will frame it, and without a minimise button.

#include <QWidget>

#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

// Readies dialog, not yet shown, to be shown centred on the primary screen: its frame included,
// when the window manager says beforehand what frame it will give (otherwise the window alone).
void CentreFixedDialog(X11Connection& x11, QWidget& dialog);

}  // namespace lumeno::linux_ui
