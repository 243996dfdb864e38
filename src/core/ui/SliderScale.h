#pragma once

#include <cstdint>
#include <string>

namespace lumeno {

inline constexpr std::int32_t kSliderMin = 0;
inline constexpr std::int32_t kSliderMax = 10;
inline constexpr std::int32_t kSliderPage = 5;

// level / 10 rounded half to even; the slider clamps it.
std::int32_t LevelToPosition(std::int32_t level);
std::int32_t PositionToLevel(std::int32_t position);

// "70"
std::string PercentText(std::int32_t position);
// "(70%)"
std::string LevelLabelText(std::int32_t position);
// "Brightness: 70%"
std::string TrayHintText(std::int32_t position);

}  // namespace lumeno
