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

namespace engine {

namespace {

struct Collector {
    std::vector<Renderer*> renderers;
    std::vector<SortKey> keys;
    std::map<const SortingGroup*, uint32_t> groupSequence;

    void Visit(GameObject* g, SortingGroup* group, float groupDepth)
    {
        if (!g->ActiveInHierarchy()) return;
        const std::uint8_t kinds = g->ComponentKinds();
        if (kinds & ComponentKind::SortingGroup)
            if (auto* sg = g->GetComponent<SortingGroup>(); sg && sg->IsActiveAndEnabled()) {
                group = sg;
                groupDepth = g->GetTransform()->Position().z;
            }
        if (kinds & ComponentKind::Renderer) Collect(g, group, groupDepth);
        for (std::size_t i = 0; i < g->ChildCount(); ++i) Visit(g->GetChild(i), group, groupDepth);
    }

    void Collect(GameObject* g, SortingGroup* group, float groupDepth)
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
        }
    }
};

}  // namespace

std::vector<Renderer*> CollectWorldRenderers(World& world)
{
    Collector c;
    for (GameObject* root : world.Roots()) c.Visit(root, nullptr, 0);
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
    for (Renderer* r : CollectWorldRenderers(world)) {
        ++stats.renderers;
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
