// Replaces libstdc++'s verbose terminate handler, which prints the escaping exception's type
// and so links in the 45 KB symbol demangler. No exception escapes this program (every
// callback runs inside the error report's guard), and a GUI program has no console to print
// to anyway, so ending at once is all the handler has to do.

#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
