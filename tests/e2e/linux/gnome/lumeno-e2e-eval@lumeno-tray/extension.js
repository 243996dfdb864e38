// Test machines only: unsafe mode opens org.gnome.Shell.Eval and the screenshot calls to any
// caller, through which the end-to-end tests drive a virtual pointer and keyboard and read
// what the shell shows.
/* exported init */
class Extension {
    enable() {
        global.context.unsafe_mode = true;
    }

    disable() {
        global.context.unsafe_mode = false;
    }
}

function init() {
    return new Extension();
}
