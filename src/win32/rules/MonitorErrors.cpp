#include "rules/MonitorErrors.h"

#include "app/HexText.h"

#include "rules/MonitorConfiguration.h"

namespace lumeno::win32 {

namespace {

constexpr std::uint32_t kFirstGraphicsDdcError = kERROR_GRAPHICS_DDCCI_INVALID_DATA;
constexpr std::uint32_t kLastGraphicsDdcError = kERROR_GRAPHICS_DDCCI_INVALID_MESSAGE_CHECKSUM;

// The system's small error numbers in decimal, as its documentation lists them; status-like
// codes in hexadecimal.
std::string CodeText(std::uint32_t code) {
    return "error " + (code < 0x10000 ? std::to_string(code) : "0x" + HexText(code, 8));
}

const char* Reason(std::uint32_t code) {
    switch (code) {
        case kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA:
        case kERROR_GRAPHICS_I2C_ERROR_RECEIVING_DATA:
            return "no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu";
        case kERROR_GRAPHICS_DDCCI_VCP_NOT_SUPPORTED:
            return "it does not offer its brightness over DDC/CI";
        case kERROR_GRAPHICS_INVALID_PHYSICAL_MONITOR_HANDLE:
        case kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS:
            return "it is no longer connected";
        case kERROR_TIMEOUT:
        case kWAIT_TIMEOUT:
            return "no answer in time";
        default:
            // Bad timing byte, unknown command, wrong length or checksum: all garbled answers.
            if (code >= kFirstGraphicsDdcError && code <= kLastGraphicsDdcError) {
                return "its answer over DDC/CI was garbled";
            }
            return "DDC/CI failed";
    }
}

}  // namespace

std::string MonitorErrorText(std::uint32_t code) {
    return std::string(Reason(code)) + " (" + CodeText(code) + ")";
}

}  // namespace lumeno::win32
