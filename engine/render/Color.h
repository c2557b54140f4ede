#pragma once
// Colour helpers over core's Color (RGBA, 0..1).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); nullopt for anything else.
std::optional<Color> ColorFromHtml(std::string_view text);

// A channel as 0..255, clamped, NaN as 0.
uint8_t ColorByte(float channel);
// The four channels as bytes, 0xRRGGBBAA.
uint32_t ColorBytes(Color color);

}  // namespace engine
