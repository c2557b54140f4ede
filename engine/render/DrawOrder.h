#pragma once
// The world's draw order: sorting layer, then order (a sorting group's, else the renderer's own), then depth
// (farther from the camera first, so nearer is in front); inside one sorting group the renderers' own layer,
// order and depth apply. Ties keep the collection order (hierarchy order), so the result is stable.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;  // world z of the renderer, or of the sorting group's object
    const void* group = nullptr;  // the sorting group, or null
    int innerLayer = 0;
    int innerOrder = 0;
    float innerDepth = 0;
    uint32_t sequence = 0;  // collection order
    uint32_t groupSequence = 0;  // for grouped renderers: the collection order of the group's first renderer
};

// True when a is drawn before b. The camera looks along +z: a larger z is farther, drawn first.
bool DrawsBefore(const SortKey& a, const SortKey& b);

// Sorts indices of `keys` into draw order.
std::vector<std::size_t> SortDrawOrder(const std::vector<SortKey>& keys);

// Puts `order`, indices of `keys` that were in draw order for earlier keys, in draw order again: moved by as
// many steps as keys changed places (a frame moves a few), or sorted afresh when many did. No depth may be NaN:
// then the order is total and this is the order SortDrawOrder gives.
void ResortDrawOrder(const std::vector<SortKey>& keys, std::vector<std::size_t>& order);

}  // namespace engine
