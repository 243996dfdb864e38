#include "ui/WorkerAtExit.h"

#include <cstdio>
#include <cstdlib>

namespace lumeno::linux_ui {

WorkerAtExit::~WorkerAtExit() {
    if (worker_.Stop(patience_)) {
        return;
    }
    // Nothing is left to save; the kernel closes the files, the X and bus connections and the
    // i2c bus the call is on.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace lumeno::linux_ui
