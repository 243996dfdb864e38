#pragma once

// The program's pictures, embedded as resources; each QIcon also carries its @2x image.

#include <QIcon>

namespace lumeno::linux_ui::artwork {

QIcon TraySun();
QIcon DimSun(bool pressed);
QIcon BrightSun(bool pressed);
QIcon MonitorOff();
QIcon PanelPicture();
QIcon Logo();
QIcon ApplicationIcon();

}  // namespace lumeno::linux_ui::artwork
