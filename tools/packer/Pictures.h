#pragma once
// Pictures at pack time: PNG checked and measured, SVG rasterised to a packed picture (engine/render/PixelPayload.h).
#include <string>

#include "engine/assets/Asset.h"

namespace packer {

struct Picture {
    engine::Bytes bytes;  // as stored in the bundle
    int width = 0;
    int height = 0;
};

// Both return false with the reason in `why`.
bool MeasurePng(const engine::Bytes& png, int& width, int& height, std::string& why);
bool RasteriseSvg(const engine::Bytes& svg, Picture& out, std::string& why);
// The same picture as a PNG (what the packer stored before packed pictures; the game decodes both to the same
// pixels).
bool RasteriseSvgToPng(const engine::Bytes& svg, Picture& out, std::string& why);

}  // namespace packer
