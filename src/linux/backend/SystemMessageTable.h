#pragma once

// The message texts of the status codes the Linux edition produces, worded as the system's
// message table words them. Codes without an entry have no system text.

#include <string>

#include "app/Errors.h"

namespace lumeno::linux_backend {

inline constexpr HResult kDISP_E_TYPEMISMATCH = static_cast<HResult>(0x80020005u);
inline constexpr HResult kDISP_E_BADPARAMCOUNT = static_cast<HResult>(0x8002000Eu);
inline constexpr HResult kWBEM_E_INVALID_NAMESPACE = static_cast<HResult>(0x8004100Eu);
inline constexpr HResult kWBEM_E_INVALID_QUERY = static_cast<HResult>(0x80041017u);
inline constexpr HResult kWBEM_E_INVALID_OBJECT_PATH = static_cast<HResult>(0x8004103Au);

std::string SystemMessageText(HResult code);

}  // namespace lumeno::linux_backend
