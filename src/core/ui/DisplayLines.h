#pragma once

// The tooltip of several displays: one line each, "name: state".

#include <cstddef>
#include <string>
#include <vector>

#include "ui/TextEncoding.h"

namespace lumeno {

struct DisplayLine {
    std::string name;
    std::string state;  // "70%", "not answering", "unknown"
};

// The lines joined, within limit (characters or bytes, as the encoding's limits count): where
// they do not fit, the longest names are shortened (ending in "...") so that every display
// keeps its line and its state. Names are cut only between characters.
std::string DisplayLinesText(const std::vector<DisplayLine>& lines, std::size_t limit,
                             const TextEncoding& encoding);

}  // namespace lumeno
