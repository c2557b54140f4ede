/*
 * Turns float colours into bytes or a packed integer, and parses hex colour text.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace engine {

uint8_t ColorByte(float v)
{
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    // Rounds to the nearest byte: 0.5 gives 127.5, hence 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

uint32_t ColorBytes(Color c)
{
    // Red is the highest byte and alpha the lowest: opaque red is 0xFF0000FF.
    return (uint32_t{ColorByte(c.r)} << 24) | (uint32_t{ColorByte(c.g)} << 16) | (uint32_t{ColorByte(c.b)} << 8) |
        ColorByte(c.a);
}

std::optional<Color> ColorFromHtml(std::string_view t)
{
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Six digits leave alpha at 1: "#FF8000" gives 1, 128/255 and 0, fully opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < t.size() / 2; ++i) {
        int hi = hex(t[2 * i]), lo = hex(t[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

}  // namespace engine
