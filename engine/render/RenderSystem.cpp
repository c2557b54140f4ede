#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <map>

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
            owner.push_back(cache >= 0 && caches[static_cast<std::size_t>(cache)]->Takes(k.layer, k.order) ? cache
                                                                                                           : -1);
        }
    }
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
    Collector c(true);
    for (GameObject* root : world.Roots()) c.Visit(root, nullptr, 0, -1);
    const std::vector<std::size_t> order = SortDrawOrder(c.keys);
    // A cache draws its renderers (in draw order) where the first of them comes.
    std::vector<std::vector<Renderer*>> members(c.caches.size());
    for (std::size_t i : order)
        if (c.owner[i] >= 0) members[static_cast<std::size_t>(c.owner[i])].push_back(c.renderers[i]);
    std::vector<bool> drawn(c.caches.size(), false);
    for (std::size_t i : order) {
        ++stats.renderers;
        Renderer* r = c.renderers[i];
        if (const int k = c.owner[i]; k >= 0) {
            const auto at = static_cast<std::size_t>(k);
            if (drawn[at]) continue;
            drawn[at] = true;
            c.caches[at]->DrawLayers(ctx, members[at]);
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
