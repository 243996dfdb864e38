# Fake external monitors for the end-to-end tests; source it after harness.sh.
#
# It builds a machine the real libddcutil believes in: a display adapter (PCI class 0x030000)
# with DRM connectors (card0-DP-1, ...) each on an i2c bus with a node /dev/i2c-N, the i2c-dev
# class entries and their udev database entries, shown to the program in its mount namespace
# by lumeno-e2e-enter (ddc/EnterFakeMachine.cpp); and a monitor on each connected bus, answered
# by the preloaded lumeno-e2e-monitors library (ddc/I2cInterposer.cpp). A test changes a
# monitor while the program runs (plugged in or out, asleep or awake, its value set with its
# own buttons, a fault) and reads what reached it from the call log.
#
# Environment from ctest: LUMENO_MONITORS (the preload library), LUMENO_EDID (writes an EDID),
# LUMENO_ENTER (enters the fake machine).

H_DDC=$H_TMP/ddc                # the world: monitors/, sys/, dev/, run/, calls.log
H_DDC_LOG=$H_DDC/calls.log
H_DDC_CARD=/devices/pci0000:80/0000:80:00.0/drm/card0  # the adapter's DRM card, as DEVPATH

# h_monitors_world [FOLDER]: an empty machine with the display adapter and no connector yet, in
# FOLDER (by default $H_TMP/ddc); it becomes the world the functions below work on. Programs
# started after it see it (h_start_program) with the fake monitors preloaded.
h_monitors_world() {
    H_DDC=${1:-$H_DDC}
    H_DDC_LOG=$H_DDC/calls.log
    : "${LUMENO_MONITORS:?path of the fake monitors library}"
    : "${LUMENO_EDID:?path of the EDID writer}"
    : "${LUMENO_ENTER:?path of lumeno-e2e-enter}"
    local adapter=$H_DDC/sys/devices/pci0000:80/0000:80:00.0
    mkdir -p "$H_DDC/monitors" "$H_DDC/dev" "$H_DDC/dev-work" "$H_DDC/run/udev/data" \
        "$H_DDC/run-work" "$H_DDC/sys/class/drm" "$H_DDC/sys/class/i2c-dev" \
        "$H_DDC/sys/bus/i2c/devices" "$H_DDC/sys/dev/char" "$adapter/drm/card0"
    : >"$H_DDC_LOG"
    chmod 666 "$H_DDC_LOG"
    ln -sf "$H_DDC_LOG" "$H_TMP/monitor-calls-$(basename "$H_DDC").log"  # shown on failure
    chmod 777 "$H_DDC/monitors"
    echo 0x030000 >"$adapter/class"
    echo 0x8086 >"$adapter/vendor"
    echo 0x9a49 >"$adapter/device"
    echo 1 >"$adapter/boot_vga"
    echo 1 >"$adapter/enable"
    printf 'DRIVER=i915\nPCI_CLASS=30000\nPCI_SLOT_NAME=0000:80:00.0\n' >"$adapter/uevent"
    ln -s ../../../bus/pci "$adapter/subsystem"
    local driver=$H_DDC/sys/bus/pci/drivers/i915
    mkdir -p "$driver" "$H_DDC/sys/bus/pci/devices"
    ln -sr "$adapter" "$driver/0000:80:00.0"
    ln -s ../../../../module/i915 "$driver/module"  # the module's own folder is left out
    ln -sr "$driver" "$adapter/driver"
    ln -sr "$adapter" "$H_DDC/sys/bus/pci/devices/0000:80:00.0"
    echo 226:0 >"$adapter/drm/card0/dev"
    printf 'MAJOR=226\nMINOR=0\nDEVNAME=dri/card0\nDEVTYPE=drm_minor\n' >"$adapter/drm/card0/uevent"
    ln -sr "$H_DDC/sys/class/drm" "$adapter/drm/card0/subsystem"
    ln -sr "$adapter" "$adapter/drm/card0/device"
    ln -sr "$adapter/drm/card0" "$H_DDC/sys/class/drm/card0"
    # A copy any user can load: the build may lie below a folder only root may enter.
    cp "$LUMENO_MONITORS" "$H_DDC/monitors.so"
    chmod 755 "$H_DDC" "$H_DDC/monitors.so"
    H_NAMESPACE_SETUP=("$LUMENO_ENTER" "$H_DDC")
    H_PROGRAM_ENV+=(LD_PRELOAD="$H_DDC/monitors.so" LUMENO_FAKE_MONITORS="$H_DDC")
}

# h_connector BUS CONNECTOR: a connector (e.g. DP-1) of the adapter with its i2c bus
# /dev/i2c-BUS, nothing plugged in. Add every connector before the first program starts.
h_connector() {
    local bus=$1 name=$2
    local connector=$H_DDC/sys/devices/pci0000:80/0000:80:00.0/drm/card0/card0-$name
    local adapter=$connector/i2c-$bus
    mkdir -p "$adapter/i2c-dev/i2c-$bus"
    echo disconnected >"$connector/status"
    echo disabled >"$connector/enabled"
    echo Off >"$connector/dpms"
    : >"$connector/edid"
    echo "$bus" >"$connector/connector_id"
    ln -sr "$H_DDC/sys/class/drm" "$connector/subsystem"
    ln -sr "$connector/.." "$connector/device"
    ln -sr "$adapter" "$connector/ddc"
    ln -sr "$connector" "$H_DDC/sys/class/drm/card0-$name"
    # The bus of a DisplayPort connector is its AUX channel.
    echo "DPDDC-$name" >"$adapter/name"
    : >"$adapter/uevent"
    ln -sr "$H_DDC/sys/bus/i2c" "$adapter/subsystem"
    ln -sr "$connector" "$adapter/device"
    ln -sr "$adapter" "$H_DDC/sys/bus/i2c/devices/i2c-$bus"
    local node=$adapter/i2c-dev/i2c-$bus
    echo "89:$bus" >"$node/dev"
    echo "DPDDC-$name" >"$node/name"
    printf 'MAJOR=89\nMINOR=%s\nDEVNAME=i2c-%s\n' "$bus" "$bus" >"$node/uevent"
    ln -sr "$H_DDC/sys/class/i2c-dev" "$node/subsystem"
    ln -sr "$adapter" "$node/device"
    ln -sr "$node" "$H_DDC/sys/class/i2c-dev/i2c-$bus"
    ln -sr "$node" "$H_DDC/sys/dev/char/89:$bus"
    printf 'I:1000000\nG:uaccess\nQ:uaccess\nV:1\n' >"$H_DDC/run/udev/data/c89:$bus"
    # As the access rule Debian's ddcutil package ships leaves it for the seat's user.
    rm -f "$H_DDC/dev/i2c-$bus"
    mknod -m 666 "$H_DDC/dev/i2c-$bus" c 89 "$bus"
    echo "$name" >"$H_DDC/connector-$bus"
}

h_monitor_folder() { echo "$H_DDC/monitors/i2c-$1"; }
h_connector_folder() {
    echo "$H_DDC/sys/devices/pci0000:80/0000:80:00.0/drm/card0/card0-$(cat "$H_DDC/connector-$1")"
}

# h_monitor_set BUS NAME VALUE: one setting of a monitor (see ddc/MonitorOnBus.h), replaced
# whole so that the library never reads it half written.
h_monitor_set() {
    local file
    file=$(h_monitor_folder "$1")/$2
    echo "$3" >"$file.test"
    chmod 666 "$file.test"
    mv -f "$file.test" "$file"
}

h_monitor_get() { tr -d '[:space:]' <"$(h_monitor_folder "$1")/$2"; }
h_monitor_value_is() { [ "$(h_monitor_get "$1" value)" = "$2" ]; }

# h_plug BUS MODEL SERIAL MAX VALUE [MODE]: a monitor on the connector of BUS, shown as the
# kernel shows a connected one. A test that plugs one in while the program runs then sends
# the hotplug uevent (h_hotplug_uevent).
h_plug() {
    local bus=$1 folder connector
    folder=$(h_monitor_folder "$bus")
    connector=$(h_connector_folder "$bus")
    mkdir -p "$folder"
    chmod 777 "$folder"
    "$LUMENO_EDID" "$2" "$3" >"$folder/edid"
    echo "$2" >"$folder/model"
    h_monitor_set "$bus" max "$4"
    h_monitor_set "$bus" value "$5"
    h_monitor_set "$bus" mode "${6:-awake}"
    cp "$folder/edid" "$connector/edid"
    echo connected >"$connector/status"
    echo enabled >"$connector/enabled"
    echo On >"$connector/dpms"
}

# h_unplug BUS: nothing answers on the bus any more and the connector says so.
h_unplug() {
    local connector
    connector=$(h_connector_folder "$1")
    h_monitor_set "$1" mode unplugged
    : >"$connector/edid"
    echo disconnected >"$connector/status"
    echo disabled >"$connector/enabled"
}

# The uevent the kernel sends on a connector change, into the last program's namespace.
h_hotplug_uevent() { h_send_uevent change "$H_DDC_CARD" drm HOTPLUG=1; }

# h_run_in_world COMMAND...: runs a command (as root) in the fake machine, the monitors preloaded.
h_run_in_world() {
    mkdir -p "$H_TMP/backlight"
    unshare -m "$LUMENO_ENTER" "$H_DDC" "$H_TMP/backlight" \
        env LD_PRELOAD="$H_DDC/monitors.so" LUMENO_FAKE_MONITORS="$H_DDC" "$@"
}

# Lines of the call log of one bus matching an extended regex, e.g. 'set-vcp 0x10'.
h_monitor_calls() { grep -E "^[0-9.]+ [0-9]+ [0-9]+ i2c-$1 ($2)" "$H_DDC_LOG" || true; }
h_monitor_call_count() { h_monitor_calls "$1" "$2" | wc -l; }
# h_monitors_quiet_for SECONDS: the last program made no call on the monitors' buses for SECONDS
# (polled, it waits for reads under way to end).
h_monitors_quiet_for() {
    local before
    before=$(grep -cE "^[0-9.]+ $H_PID " "$H_DDC_LOG")
    sleep "$1"
    [ "$(grep -cE "^[0-9.]+ $H_PID " "$H_DDC_LOG")" = "$before" ]
}

# ---------------------------------------------------------------- the panel of several displays

# The visible tooltip's text, its lines joined by "\n"; empty while none is shown.
h_tooltip_text() { h_probe_state 'QLabel\|' | cut -d'|' -f3; }
h_tooltip_is() { [ "$(h_tooltip_text)" = "$1" ]; }
h_tooltip_shown() { [ -n "$(h_tooltip_text)" ]; }
h_expect_tooltip() {  # WHAT TEXT: hovers the icon and waits for the tooltip to read TEXT
    h_hover_icon
    h_poll 10 "a tooltip" h_tooltip_shown
    h_poll 20 "the tooltip to read '$2'" h_tooltip_is "$2"
    h_ok "$1: tooltip '$2'"
    h_park_pointer
}

# The open panel's bands as "NAME (NN%)|...", the title and the Screen Saver link left out.
h_bands() {
    h_probe_state '\|Lumeno Tray\|label=' |
        sed 's/^state|QWidget|Lumeno Tray|label=Screen Brightness|//' |
        sed 's/|label=Screen Saver//; s/label=//g; s/|(/ (/g'
}
h_bands_are() { [ "$(h_bands)" = "$1" ]; }
h_expect_bands() {  # WHAT BANDS
    h_poll 20 "the panel's bands to be '$2'" h_bands_are "$2"
    h_ok "$1: bands '$2'"
}

h_click_icon() {  # [BUTTON]
    local cx cy
    read -r cx cy <<<"$(h_icon_centre)"
    h_move "$cx" "$cy"
    h_click "${1:-1}"
}

# h_laptop_at_a_desk: the tests' usual machine. eDP-1 is the laptop's own panel (an EDID, never
# DDC/CI); DP-1 and DP-2 two monitors of one model (maximum 100, at 50 % and 30 %); HDMI-A-1 one
# with maximum 255 (at 50 %); DP-3 one asleep; DP-4 with nothing plugged in.
h_laptop_at_a_desk() {
    local number=4 connector
    for connector in eDP-1 DP-1 DP-2 HDMI-A-1 DP-3 DP-4; do
        h_connector $number $connector
        number=$((number + 1))
    done
    h_plug 4 B140HAN LAPTOP1 100 80 asleep
    h_plug 5 U2720Q SN1001 100 50
    h_plug 6 U2720Q SN1002 100 30
    h_plug 7 P2419H CN0042 255 128
    h_plug 8 S2721D ZZ0008 100 60 asleep
}
