/*
 * Converts between brightness levels in percent and slider positions in steps of ten, and words
 * the label and hint from a position.
 */
#include "ui/SliderScale.h"

#include "app/Rounding.h"

namespace lumeno {

std::int32_t LevelToPosition(std::int32_t level) {
    // Ties go to the even step: 65 gives 6 and 75 gives 8. Converting back yields 60 and 80, so
    // the round trip can change a level.
    return static_cast<std::int32_t>(DivideRoundHalfEven(level, 10));
}

std::int32_t PositionToLevel(std::int32_t position) {
    return position * 10;
}

std::string PercentText(std::int32_t position) {
    return std::to_string(PositionToLevel(position));
}

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
std::string LevelLabelText(std::int32_t position) {
    std::string text = "(";
    text.append(PercentText(position)).append("%)");
    return text;
}

std::string TrayHintText(std::int32_t position) {
    std::string text = "Brightness: ";
    text.append(PercentText(position)).append("%");
    return text;
}

}  // namespace lumeno
