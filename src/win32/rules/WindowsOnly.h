#pragma once

// The rules of the Windows program. They are plain C++ so that they are tested on any machine,
// but they speak of Windows's own objects: only the Windows program and its tests may use them.
// Their library defines LUMENO_WINDOWS_RULES for whatever links it; anything else that reaches
// these headers stops here.
#ifndef LUMENO_WINDOWS_RULES
#error "The Windows rules are for the Windows program only: link lumeno_win32_rules."
#endif
