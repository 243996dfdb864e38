// Compiled without the Windows rules' library, as the Linux edition is: it must not build.
#include "rules/RunKey.h"

int main() {
    return 0;
}
