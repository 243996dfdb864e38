#pragma once

// The system's ANSI code page, which every text of the Windows program is in, as the tooltip's
// cut needs it: its lead bytes, or UTF-8 (code page 65001). A limit counts bytes, as the
// buffers of the ANSI functions do (the tray's tip).

#include "rules/WindowsOnly.h"

#include <array>
#include <cstdint>

#include "ui/TextEncoding.h"

namespace lumeno::win32 {

inline constexpr std::uint32_t kCP_UTF8 = 65001;

// codePage: GetACP's; leadByteRanges: GetCPInfo's LeadByte, ranges of lead bytes as pairs of
// first and last, ended by a pair of zeros.
TextEncoding AnsiCodePageText(std::uint32_t codePage,
                              const std::array<std::uint8_t, 12>& leadByteRanges);

}  // namespace lumeno::win32
