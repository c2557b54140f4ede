/*
 * Sets the draw order of the balloon's parts at start and tries the smoke on the first update.
 * Each puff is taken from GamePort, enlarged, and handed back to the pool by a timer.
 */
#include "scene/Balloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/GamePort.h"
#include "game/ObjectPool.h"
#include "scene/CarBar.h"
#include "scene/Farm.h"

void Balloon::Start()
{
    if (!ownFarm) return;
    for (engine::GameObject* part : GetGameObject()->GetChildren())
        if (auto* renderer = part->GetComponent<engine::MeshRenderer>())
            renderer->sortingOrder = ownFarm->farmId() * 5 - 2;
}

void Balloon::Update() { PlayBalloonSmoke(); }

void Balloon::PlayBalloonSmoke()
{
    if (IsPlayBalloon) return;
    // Set before the farm check, so a balloon already there in the farm's early frames skips its
    // smoke for good.
    IsPlayBalloon = true;
    if (!ownFarm || !ownFarm->isAfterFifthFrame) return;
    for (engine::GameObject* part : GetGameObject()->GetChildren()) {
        // Caught per part, so one failure does not cost the other parts their smoke.
        try {
            engine::GameObject* smoke = GamePort::GetSmokeEffect();
            smoke->GetTransform()->SetPosition(part->GetTransform()->Position());
            engine::Transform* first = smoke->GetChild(0) ? smoke->GetChild(0)->GetTransform() : nullptr;
            CarBar::SetChildScale(first, 2);
            engine::Ref<engine::GameObject> held(smoke);
            GetWorld()->Timers().ScheduleOnce(smoke, CarBar::kSmokeLife, [held] {
                engine::GameObject* s = held.Get();
                if (!s) return;
                // The scale is put back before pooling, or the next user would get an enlarged
                // puff.
                CarBar::SetChildScale(s->GetChild(0) ? s->GetChild(0)->GetTransform() : nullptr, 1);
                if (auto* pool = ObjectPool::Instance()) pool->Set(s->Name(), s);
            });
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}
