#include "ui/WorkerAtExit.h"

#include <cstdlib>

namespace lumeno::linux_ui {

WorkerAtExit::~WorkerAtExit() {
    if (worker_.Stop(patience_)) {
        return;
    }
    // Nothing is left to save, and what the program says goes to stderr, which holds nothing
    // back; the kernel closes the files, the X and bus connections and the i2c bus the call is
    // on. Nothing here may wait on a lock that call could hold, not even stdio's.
    std::_Exit(0);
}

}  // namespace lumeno::linux_ui
