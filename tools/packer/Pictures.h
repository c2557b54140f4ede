#pragma once
// Pictures at pack time: PNG checked and measured, SVG rasterised to PNG.
#include <string>

#include "engine/assets/Asset.h"

namespace packer {

struct Picture {
    engine::Bytes png;
    int width = 0;
    int height = 0;
};

// Both return false with the reason in `why`.
bool MeasurePng(const engine::Bytes& png, int& width, int& height, std::string& why);
bool RasteriseSvg(const engine::Bytes& svg, Picture& out, std::string& why);

}  // namespace packer
