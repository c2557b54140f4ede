#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticLayerCache.h"

namespace engine {

namespace {

struct Collector {
    // With `useCaches`, renderers that a static layer cache above them takes are marked with its index.
    explicit Collector(bool useCaches) : useCaches(useCaches) {}
    bool useCaches;
    std::vector<Renderer*> renderers;
    std::vector<SortKey> keys;
    std::vector<int> owner;  // per renderer: index into caches, or -1
    std::vector<int> cacheOf;  // per renderer: the cache above it (taking it or not), or -1
    std::vector<StaticLayerCache*> caches;
    std::map<const SortingGroup*, uint32_t> groupSequence;

    void Visit(GameObject* g, SortingGroup* group, float groupDepth, int cache)
    {
        if (!g->ActiveInHierarchy()) return;
        const std::uint8_t kinds = g->ComponentKinds();
        // The outermost cache holds its subtree.
        if (useCaches && cache < 0 && (kinds & ComponentKind::StaticLayerCache))
            if (auto* c = g->GetComponent<StaticLayerCache>(); c && c->IsActiveAndEnabled()) {
                cache = static_cast<int>(caches.size());
                caches.push_back(c);
            }
        if (kinds & ComponentKind::SortingGroup)
            if (auto* sg = g->GetComponent<SortingGroup>(); sg && sg->IsActiveAndEnabled()) {
                group = sg;
                groupDepth = g->GetTransform()->Position().z;
            }
        if (kinds & ComponentKind::Renderer) Collect(g, group, groupDepth, cache);
        for (std::size_t i = 0; i < g->ChildCount(); ++i) Visit(g->GetChild(i), group, groupDepth, cache);
    }

    void Collect(GameObject* g, SortingGroup* group, float groupDepth, int cache)
    {
        for (auto& c : g->Components()) {
            if (!(c->Kinds() & ComponentKind::Renderer)) continue;
            auto* r = static_cast<Renderer*>(c.get());
            if (!r->IsActiveAndEnabled()) continue;
            SortKey k;
            const float z = r->GetTransform()->LocalToWorldMatrix().m[2][3];
            k.sequence = static_cast<uint32_t>(renderers.size());
            if (group) {
                k.layer = group->sortingLayer;
                k.order = group->sortingOrder;
                k.depth = groupDepth;
                k.group = group;
                k.innerLayer = r->sortingLayer;
                k.innerOrder = r->sortingOrder;
                k.innerDepth = z;
                k.groupSequence = groupSequence.emplace(group, k.sequence).first->second;
            } else {
                k.layer = r->sortingLayer;
                k.order = r->sortingOrder;
                k.depth = z;
            }
            renderers.push_back(r);
            keys.push_back(k);
            cacheOf.push_back(cache);
            owner.push_back(cache >= 0 && caches[static_cast<std::size_t>(cache)]->Takes(k.layer, k.order) ? cache
                                                                                                           : -1);
        }
    }
};

// What the walk found, kept for each scene root while its subtree stamp stays: the renderers in collection order
// with their groups and caches. Their sort keys (orders, layers, depths) are read again every frame, and sorted
// again when the last order no longer holds.
class RenderWalk : public WorldExtension {
public:
    static RenderWalk& For(World& world)
    {
        if (auto* w = world.FindExtension(typeid(RenderWalk))) return static_cast<RenderWalk&>(*w);
        return static_cast<RenderWalk&>(world.AddExtension(typeid(RenderWalk), std::make_unique<RenderWalk>()));
    }

    struct Entry {
        Renderer* renderer = nullptr;
        const SortingGroup* group = nullptr;
        const Transform* groupTransform = nullptr;
        int cache = -1;
        uint32_t groupSequence = 0;
    };
    // All roots together, in collection order.
    std::vector<Entry> entries;
    std::vector<StaticLayerCache*> caches;
    std::vector<SortKey> keys;
    std::vector<std::size_t> order;
    std::vector<int> owner;
    std::vector<std::vector<Renderer*>> members;

    void Update(World& world)
    {
        const std::vector<GameObject*> roots = world.Roots();
        bool changed = roots.size() != parts.size();
        std::vector<Part> next;
        next.reserve(roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i) {
            GameObject* root = roots[i];
            // Usually at the same place as before.
            Part* old = i < parts.size() && parts[i].root == root ? &parts[i] : nullptr;
            for (std::size_t j = 0; !old && j < parts.size(); ++j)
                if (parts[j].root == root) old = &parts[j];
            if (old && old->walkedAt >= root->SubtreeStamp()) {
                changed |= !(i < parts.size() && old == &parts[i]);
                next.push_back(std::move(*old));
                next.back().kept = true;
                old->root = nullptr;
                continue;
            }
            changed = true;
            next.push_back(Walk(world, root));
        }
        parts = std::move(next);
        if (!changed) {
            ReadKeys(false);
            return;
        }
        const std::size_t oldCount = entries.size();
        entries.clear();
        caches.clear();
        for (Part& part : parts) {
            const auto base = static_cast<uint32_t>(entries.size());
            const int cacheBase = static_cast<int>(caches.size());
            for (Entry e : part.entries) {
                if (e.cache >= 0) e.cache += cacheBase;
                e.groupSequence += base;
                entries.push_back(e);
            }
            caches.insert(caches.end(), part.caches.begin(), part.caches.end());
            part.oldBase = part.base;
            part.base = base;
        }
        keys.resize(entries.size());
        owner.resize(entries.size());
        ReadKeys(true);
        Reorder(oldCount);
        for (Part& part : parts) part.kept = false;
    }

private:
    struct Part {
        GameObject* root = nullptr;
        std::uint64_t walkedAt = 0;
        std::vector<Entry> entries;  // group sequences counted in this part
        std::vector<StaticLayerCache*> caches;
        std::size_t base = 0;  // where its entries start among all
        std::size_t oldBase = 0;  // and where they started before
        bool kept = false;  // not walked again in this update
    };

    // After the entries changed: the last order of the roots kept, with the renderers of those walked again
    // sorted and merged in. The same as sorting them all (the order is total), unless a kept key moved.
    void Reorder(std::size_t oldCount)
    {
        if (!total) {
            order = SortDrawOrder(keys);
            return;
        }
        std::vector<std::ptrdiff_t> toNew(oldCount, -1);
        std::vector<std::size_t> added;
        for (const Part& part : parts)
            for (std::size_t j = 0; j < part.entries.size(); ++j) {
                if (part.kept && part.oldBase + j < oldCount)
                    toNew[part.oldBase + j] = static_cast<std::ptrdiff_t>(part.base + j);
                else
                    added.push_back(part.base + j);
            }
        std::vector<std::size_t> kept;
        kept.reserve(entries.size());
        for (std::size_t i : order)
            if (i < oldCount && toNew[i] >= 0) kept.push_back(static_cast<std::size_t>(toNew[i]));
        const auto before = [this](std::size_t a, std::size_t b) { return DrawsBefore(keys[a], keys[b]); };
        if (kept.size() + added.size() != entries.size()) {
            order = SortDrawOrder(keys);
            return;
        }
        // Kept keys that moved (the order is total: any sort of them gives the one order).
        ResortDrawOrder(keys, kept);
        std::sort(added.begin(), added.end(), before);
        order.clear();
        std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(order), before);
    }

    static Part Walk(World& world, GameObject* root)
    {
        Collector c(true);
        c.Visit(root, nullptr, 0, -1);
        Part part;
        part.root = root;
        part.walkedAt = world.SceneStamp();
        part.entries.reserve(c.renderers.size());
        for (std::size_t i = 0; i < c.renderers.size(); ++i) {
            const SortKey& k = c.keys[i];
            const auto* group = static_cast<const SortingGroup*>(k.group);
            part.entries.push_back(
                {c.renderers[i], group, group ? group->GetTransform() : nullptr, c.cacheOf[i], k.groupSequence});
        }
        part.caches = std::move(c.caches);
        return part;
    }

    // `fresh`: the entries changed, and the order is made again (Reorder).
    void ReadKeys(bool fresh)
    {
        bool same = !fresh, ordered = true;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            Renderer* r = e.renderer;
            SortKey k;
            const float z = r->GetTransform()->LocalToWorldMatrix().m[2][3];
            k.sequence = static_cast<uint32_t>(i);
            if (e.group) {
                k.layer = e.group->sortingLayer;
                k.order = e.group->sortingOrder;
                k.depth = e.groupTransform->Position().z;
                k.group = e.group;
                k.innerLayer = r->sortingLayer;
                k.innerOrder = r->sortingOrder;
                k.innerDepth = z;
                k.groupSequence = e.groupSequence;
            } else {
                k.layer = r->sortingLayer;
                k.order = r->sortingOrder;
                k.depth = z;
            }
            // NaN depths make no order of their own: sorted afresh as the walk would.
            if (std::isnan(k.depth) || std::isnan(k.innerDepth)) ordered = false;
            SortKey& old = keys[i];
            if (same &&
                (k.layer != old.layer || k.order != old.order || k.depth != old.depth ||
                 k.innerLayer != old.innerLayer || k.innerOrder != old.innerOrder || k.innerDepth != old.innerDepth))
                same = false;
            old = k;
            owner[i] =
                e.cache >= 0 && caches[static_cast<std::size_t>(e.cache)]->Takes(k.layer, k.order) ? e.cache : -1;
        }
        total = ordered;
        if (fresh) return;
        if (same && ordered) return;
        // The order is total (ties end at the collection order), so one still in order is the sorted one, and the
        // last order with the keys that moved put back in place is too.
        if (ordered)
            ResortDrawOrder(keys, order);
        else
            order = SortDrawOrder(keys);
    }

    std::vector<Part> parts;  // per root, in root order
    bool total = true;  // no depth is NaN: DrawsBefore orders every pair
};

}  // namespace

std::vector<Renderer*> CollectWorldRenderers(World& world)
{
    Collector c(false);
    for (GameObject* root : world.Roots()) c.Visit(root, nullptr, 0, -1);
    std::vector<Renderer*> out;
    out.reserve(c.renderers.size());
    for (size_t i : SortDrawOrder(c.keys)) out.push_back(c.renderers[i]);
    return out;
}

WorldRenderStats RenderWorld(World& world, gfx::Painter& painter, Camera* camera, bool clearMayWait)
{
    WorldRenderStats stats;
    if (!camera) return stats;
    // The clear is the background: nothing else covers the whole screen first.
    painter.ClearBeforeNextDraw(camera->backgroundColor);
    const int before = painter.DrawCalls();
    RenderContext ctx{painter, camera->WorldToScreen()};
    RenderWalk& walk = RenderWalk::For(world);
    walk.Update(world);
    const std::vector<std::size_t>& order = walk.order;
    // A cache draws its renderers (in draw order) where the first of them comes.
    std::vector<std::vector<Renderer*>>& members = walk.members;
    members.resize(walk.caches.size());
    for (auto& m : members) m.clear();
    for (std::size_t i : order)
        if (walk.owner[i] >= 0) members[static_cast<std::size_t>(walk.owner[i])].push_back(walk.entries[i].renderer);
    std::vector<bool> drawn(walk.caches.size(), false);
    for (std::size_t i : order) {
        ++stats.renderers;
        Renderer* r = walk.entries[i].renderer;
        if (const int k = walk.owner[i]; k >= 0) {
            const auto at = static_cast<std::size_t>(k);
            if (drawn[at]) continue;
            drawn[at] = true;
            walk.caches[at]->DrawLayers(ctx, members[at]);
            continue;
        }
        try {
            r->Draw(ctx);
        } catch (const std::exception& e) {
            Log::Error(std::string("drawing ") + r->Name() + ": " + e.what());
        }
    }
    if (!clearMayWait) painter.Flush();
    stats.drawCalls = painter.DrawCalls() - before;
    return stats;
}

}  // namespace engine
