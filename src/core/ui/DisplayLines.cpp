/*
 * Builds one text from display names and states and makes it fit a length limit by shrinking the
 * longest names first. DisplayLinesText measures the names, then has Joined rebuild the whole text
 * with an ever smaller cap until it fits. A final cut at the limit covers what shortening names
 * cannot reach.
 */
#include "ui/DisplayLines.h"

#include <algorithm>

namespace lumeno {

namespace {

constexpr const char* kEllipsis = "...";
constexpr std::size_t kEllipsisLength = 3;

std::string Joined(const std::vector<DisplayLine>& lines, std::size_t longestName,
                   const TextEncoding& encoding) {
    std::string text;
    for (const DisplayLine& line : lines) {
        if (!text.empty()) {
            text.append("\n");
        }
        if (LimitedLength(line.name, encoding) <= longestName) {
            text.append(line.name);
        } else {
            // The subtraction cannot wrap: the first call's cap is the longest name, so no name
            // gets here, and later caps are at least 4.
            text.append(FittingStart(line.name, longestName - kEllipsisLength, encoding))
                .append(kEllipsis);
        }
        text.append(": ").append(line.state);
    }
    return text;
}

}  // namespace

std::string DisplayLinesText(const std::vector<DisplayLine>& lines, std::size_t limit,
                             const TextEncoding& encoding) {
    std::size_t longest = 0;
    for (const DisplayLine& line : lines) {
        longest = std::max(longest, LimitedLength(line.name, encoding));
    }
    std::string text = Joined(lines, longest, encoding);
    // Shorter and shorter names, down to a few letters each; past that the end is cut.
    for (std::size_t cap = longest;
         LimitedLength(text, encoding) > limit && cap > kEllipsisLength + 1; --cap) {
        text = Joined(lines, cap - 1, encoding);
    }
    return std::string(FittingStart(text, limit, encoding));
}

}  // namespace lumeno
