/*
 * Orders connector names by walking both strings in step, with digit runs compared as numbers and
 * other characters by their codes, and builds the names shown for found monitors. The functions
 * keep no state. MonitorNames neither sorts nor drops entries, so a name's index is its monitor's
 * index.
 */
#include "display/MonitorNames.h"

#include <algorithm>
#include <cstddef>

namespace lumeno {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the runs of digits starting at a[i] and b[j] as numbers; advances both past them.
int CompareNumbers(const std::string& a, std::size_t& i, const std::string& b, std::size_t& j) {
    // Leading zeros go first, so that the lengths below count significant digits only; a run of
    // zeros has length 0.
    while (i < a.size() && a[i] == '0') {
        ++i;
    }
    while (j < b.size() && b[j] == '0') {
        ++j;
    }
    const std::size_t startA = i;
    const std::size_t startB = j;
    while (i < a.size() && IsDigit(a[i])) {
        ++i;
    }
    while (j < b.size() && IsDigit(b[j])) {
        ++j;
    }
    const std::size_t lengthA = i - startA;
    const std::size_t lengthB = j - startB;
    // The longer run is the larger number, so nothing is converted or can overflow: 2 against 10
    // is settled by 1 < 2.
    if (lengthA != lengthB) {
        return lengthA < lengthB ? -1 : 1;
    }
    const int order = a.compare(startA, lengthA, b, startB, lengthB);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

bool ConnectorBefore(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const int order = CompareNumbers(a, i, b, j);
            if (order != 0) {
                return order < 0;
            }
            // Both indexes already stand past their digits.
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size()) {
        return a < b;  // equal as numbers ("DP-01", "DP-1"): still one order
    }
    // The name that ended first goes first: "DP" before "DP-1".
    return i == a.size();
}

std::vector<std::string> MonitorNames(const std::vector<FoundMonitor>& monitors) {
    std::vector<std::string> names;
    names.reserve(monitors.size());
    for (const FoundMonitor& monitor : monitors) {
        if (monitor.model.empty()) {
            names.push_back(monitor.connector);
            continue;
        }
        // The count includes the monitor itself, hence the test for more than 1.
        const auto sameModel =
            std::count_if(monitors.begin(), monitors.end(),
                          [&](const FoundMonitor& other) { return other.model == monitor.model; });
        std::string name = monitor.model;
        if (sameModel > 1 && !monitor.connector.empty()) {
            name.append(" (").append(monitor.connector).append(")");
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace lumeno
