#include "ui/DisplayLines.h"

#include <algorithm>

namespace lumeno {

namespace {

constexpr const char* kEllipsis = "...";
constexpr std::size_t kEllipsisLength = 3;

std::string Joined(const std::vector<DisplayLine>& lines, std::size_t longestName) {
    std::string text;
    for (const DisplayLine& line : lines) {
        if (!text.empty()) {
            text.append("\n");
        }
        if (line.name.size() <= longestName) {
            text.append(line.name);
        } else {
            text.append(line.name, 0, longestName - kEllipsisLength).append(kEllipsis);
        }
        text.append(": ").append(line.state);
    }
    return text;
}

}  // namespace

std::string DisplayLinesText(const std::vector<DisplayLine>& lines, std::size_t limit) {
    std::size_t longest = 0;
    for (const DisplayLine& line : lines) {
        longest = std::max(longest, line.name.size());
    }
    std::string text = Joined(lines, longest);
    // Shorter and shorter names, down to a few letters each; past that the end is cut.
    for (std::size_t cap = longest; text.size() > limit && cap > kEllipsisLength + 1; --cap) {
        text = Joined(lines, cap - 1);
    }
    return text.substr(0, limit);
}

}  // namespace lumeno
