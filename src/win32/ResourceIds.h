#pragma once

// Resource identifiers shared by the resource script and the code.

#define IDI_APP 1
#define IDI_TRAY_SUN 101
#define IDI_DIM_SUN_GREY 102
#define IDI_DIM_SUN_BLUE 103
#define IDI_BRIGHT_SUN_GREY 104
#define IDI_BRIGHT_SUN_BLUE 105
#define IDI_MONITOR_OFF 106
#define IDI_PANEL_PICTURE 107
#define IDI_LOGO 108
