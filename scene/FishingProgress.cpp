/*
 * Finds the fill's material once and then writes the progress to it only when the value differs
 * from the last one written.
 */
#include "scene/FishingProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void FishingProgress::Awake()
{
    engine::GameObject* fill = GetGameObject()->Find("progress");
    auto* sprite = fill ? fill->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) {
        engine::Log::Error("FishingProgress " + GetGameObject()->Path() + " has no sprite \"progress\" to fill");
        return;
    }
    material = &sprite->material();
}

void FishingProgress::SetProgress(float progress)
{
    currentProgress = progress;
    // The bar is set every frame; the material changes only with the fill.
    if (!material || progress == shown) return;
    material->SetFloat("_Progress", progress);
    shown = progress;
}
