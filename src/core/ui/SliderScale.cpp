#include "ui/SliderScale.h"

#include "app/Rounding.h"

namespace lumeno {

std::int32_t LevelToPosition(std::int32_t level) {
    return static_cast<std::int32_t>(DivideRoundHalfEven(level, 10));
}

std::int32_t PositionToLevel(std::int32_t position) {
    return position * 10;
}

std::string PercentText(std::int32_t position) {
    return std::to_string(PositionToLevel(position));
}

std::string LevelLabelText(std::int32_t position) {
    return "(" + PercentText(position) + "%)";
}

std::string TrayHintText(std::int32_t position) {
    return "Brightness: " + PercentText(position) + "%";
}

}  // namespace lumeno
