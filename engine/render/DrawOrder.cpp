#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <numeric>

namespace engine {

bool DrawsBefore(const SortKey& a, const SortKey& b)
{
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    // Renderers of one group stay together; groups and loose renderers at the same key keep collection order.
    if (a.group != b.group) return (a.group ? a.groupSequence : a.sequence) < (b.group ? b.groupSequence : b.sequence);
    if (a.group) {
        if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        if (a.innerDepth != b.innerDepth) return a.innerDepth > b.innerDepth;
    }
    return a.sequence < b.sequence;
}

std::vector<size_t> SortDrawOrder(const std::vector<SortKey>& keys)
{
    std::vector<size_t> idx(keys.size());
    std::iota(idx.begin(), idx.end(), size_t{0});
    std::stable_sort(idx.begin(), idx.end(), [&](size_t i, size_t j) { return DrawsBefore(keys[i], keys[j]); });
    return idx;
}

}  // namespace engine
