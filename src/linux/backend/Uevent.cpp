/*
 * Splits a datagram at its NUL bytes into a header and fields, and keeps the few values that the
 * two Concerns functions then test. The header supplies action and devpath first; ACTION and
 * DEVPATH fields replace them, and a repeated key keeps its last value.
 */
#include "backend/Uevent.h"

namespace lumeno::linux_backend {

std::optional<Uevent> ParseUevent(std::string_view datagram) {
    // find gives npos when there is no NUL; min turns that into the datagram's end, so the whole
    // datagram is the header.
    const std::size_t headerEnd = std::min(datagram.find('\0'), datagram.size());
    const std::string_view header = datagram.substr(0, headerEnd);
    const std::size_t at = header.find('@');
    if (header.empty() || at == std::string_view::npos || at == 0 ||
        header.rfind("libudev", 0) == 0) {
        return std::nullopt;
    }
    Uevent event;
    event.action = std::string(header.substr(0, at));
    event.devpath = std::string(header.substr(at + 1));
    std::size_t start = headerEnd + 1;
    while (start < datagram.size()) {
        const std::size_t end = std::min(datagram.find('\0', start), datagram.size());
        const std::string_view field = datagram.substr(start, end - start);
        // Only the first '=' divides, so "A=b=c" has the value "b=c".
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = field.substr(0, equals);
            const std::string value(field.substr(equals + 1));
            if (key == "ACTION") {
                event.action = value;
            } else if (key == "DEVPATH") {
                event.devpath = value;
            } else if (key == "SUBSYSTEM") {
                event.subsystem = value;
            } else if (key == "HOTPLUG") {
                event.hotplug = value == "1";
            }
        }
        start = end + 1;
    }
    return event;
}

bool ConcernsBacklight(const Uevent& event) {
    return event.subsystem == "backlight";
}

bool ConcernsDisplayConnectors(const Uevent& event) {
    return event.subsystem == "drm" && event.action == "change" && event.hotplug;
}

}  // namespace lumeno::linux_backend
