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

void ResortDrawOrder(const std::vector<SortKey>& keys, std::vector<std::size_t>& order)
{
    const auto before = [&keys](std::size_t i, std::size_t j) { return DrawsBefore(keys[i], keys[j]); };
    // An insertion sort, given up for a whole sort once it has moved entries more than a few places each.
    const std::size_t mostSteps = 8 * order.size() + 64;
    std::size_t steps = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (!before(order[i], order[i - 1])) continue;
        const std::size_t moving = order[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = moving;
        steps += i - j;
        if (steps > mostSteps) {
            std::stable_sort(order.begin(), order.end(), before);
            return;
        }
    }
}

}  // namespace engine
