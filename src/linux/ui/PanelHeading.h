#pragma once

// The panel's heading: the title and the level label side by side in the top band. Their boxes
// are sized from the font the system actually gives: Segoe UI is rarely installed, and the
// fonts standing in for it are wider than the boxes drawn for it.

#include <QLabel>
#include <QPoint>
#include <QStringList>

namespace lumeno::linux_ui {

// Places the title and the level label (client coordinates from origin) and gives both one font
// size, the largest up to the design's at which the title and the widest of levelTexts show
// whole, one beside the other, inside the panel.
void FitHeading(QLabel& title, QLabel& level, const QStringList& levelTexts, QPoint origin);

}  // namespace lumeno::linux_ui
