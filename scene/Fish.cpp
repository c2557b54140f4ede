/*
 * Moves one shadow with two timers: Update swims until runTiming reaches runTime, then waits until
 * pauseTiming reaches pauseTime and turns. A wall contact cuts the swim short by setting pause and
 * leaves its side in vectorX for the next turn. While nearWall is set, Move takes out the part of
 * each step that goes into the wall and now and then asks physics for a fresh contact. Body scale
 * belongs to the grow and shrink timers, which must not run together.
 */
#include "scene/Fish.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/GamePort.h"

void Fish::SetBodyScale(float s)
{
    if (body) body->GetTransform()->SetLocalScale({s, s, s});
}

// The body's scale is read before it is set to 0, because it is the size the shadow grows back to;
// a spawner must therefore set it before Start. A shadow already dying gets no grow timer, which
// would work against the shrinking one.
void Fish::Start()
{
    if (body) originScale = body->GetTransform()->LocalScale().x;
    SetBodyScale(0);
    if (!dying) {
        scaleIn = engine::Schedule(this, kScaleTime, nullptr,
                                   [this](float elapsed) { SetBodyScale(elapsed / kScaleTime * originScale); });
    }
    speed = engine::Random::Value() * 0.5f + 0.5f;
    run = true;
    runTime = engine::Random::Value() * 1.5f + 8.0f;
    pauseTime = engine::Random::Range(0.0f, 2.0f) / speedUp;
    Turn(0);
    Move(engine::Time::DeltaTime());
}

// p is the chance of heading left. A contact at x = 5 seen from a shadow at 4.5 gives x = 0.5, so
// p = 1 and toward becomes -1. The tilt is drawn anew, from -25 to 25 degrees.
void Fish::Turn(float x)
{
    const float p = x > 0 ? 1.0f : (x < 0 ? 0.0f : 0.5f);
    toward = engine::Random::Value() < p ? -1 : 1;
    GetTransform()->SetLocalScale({static_cast<float>(toward), 1, 1});
    GetTransform()->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 50.0f) - 25.0f});
}

void Fish::Move(float dt)
{
    engine::Transform* t = GetTransform();
    const engine::Vector3 before = t->Position();
    t->Translate({dt * speed * speedUp * static_cast<float>(toward), 0, 0}, engine::Space::Self);
    if (!nearWall) return;
    // Contacts are reported once, when they begin: while still by the wall, a step into it only slides along it.
    engine::Vector3 after = t->Position();
    const float dx = after.x - before.x, dy = after.y - before.y;
    // Negative when the step goes against the normal. With normal (-1, 0) and a step of 0.02 to
    // the right, into is -0.02 and the correction moves x back by 0.02, leaving y as it was.
    const float into = dx * wallNormal.x + dy * wallNormal.y;
    if (into < 0) {
        after.x -= into * wallNormal.x;
        after.y -= into * wallNormal.y;
        t->SetPosition(after);
    }
    const float ax = after.x - wallPoint.x, ay = after.y - wallPoint.y;
    // Squared distances spare a root. The test on refreshing keeps a running refresh from being
    // restarted each frame, which would hold its count at 0.
    if (refreshing < 0 && ax * ax + ay * ay > kWallReach * kWallReach) RefreshWallContact();
}

void Fish::RefreshWallContact()
{
    // A collider switched off and on loses its contacts: one still touching is reported again, with its new
    // point and normal, at the next collision pass.
    if (auto* collider = GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    refreshing = 0;
}

engine::Renderer* Fish::BodyRenderer()
{
    if (!body) return nullptr;
    // The Ref goes empty when the renderer is destroyed, so that also leads to a new lookup.
    if (body != rendererOf || !bodyRenderer) {
        rendererOf = body;
        bodyRenderer = body->GetComponent<engine::Renderer>();
    }
    return bodyRenderer.Get();
}

// Only x counts, with 100 px to spare on both sides. It uses the screen position Update stored
// last.
bool Fish::Visible() const
{
    const engine::Camera* camera = GamePort::mainCamera();
    const float width = camera ? static_cast<float>(camera->pixelWidth()) : 1080.0f;
    return inScreenX > -100 && inScreenX < width + 100;
}

void Fish::Update()
{
    if (const engine::Camera* camera = GamePort::mainCamera())
        inScreenX = camera->WorldToScreenPoint(GetTransform()->Position()).x;
    if (auto* r = BodyRenderer()) r->SetEnabled(Visible());
    // Counted before the test on free, so a refresh also runs out while the shadow is held still.
    if (refreshing >= 0 && ++refreshing > 3) {
        // No contact came back: the shadow has left the wall.
        refreshing = -1;
        nearWall = false;
    }
    if (!free) return;
    const float dt = engine::Time::DeltaTime();
    if (pause) {
        pauseTiming += dt;
        if (pauseTiming >= pauseTime) {
            run = true;
            pause = false;
            pauseTiming = 0;
            // The speed factor shortens the wait three times over: at 1 it is up to 2 s, at 3 up
            // to 2 / 9 / 3, about 0.07 s.
            pauseTime = engine::Random::Range(0.0f, 2.0f / (speedUp * speedUp)) / speedUp;
            speed = engine::Random::Value() * 0.5f + 0.5f;
            Turn(vectorX);
        }
    } else if (run) {
        Move(dt);
        runTiming += dt;
        if (runTiming >= runTime) {
            pause = true;
            run = false;
            runTiming = 0;
            runTime = engine::Random::Value() * 1.5f + 8.0f;
        }
    }
}

void Fish::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.Tag() != "Wall" || collision.contacts.empty()) return;
    const engine::ContactPoint2D& contact = collision.contacts.front();
    nearWall = true;
    wallPoint = contact.point;
    wallNormal = contact.normal;
    if (refreshing >= 0) {
        // The same wall, taken afresh while sliding along it: no new pause.
        refreshing = -1;
        return;
    }
    // The offset stays after the turn, so later turns also lead away from this wall until another
    // is touched.
    vectorX = contact.point.x - GetTransform()->Position().x;
    speed = 0;
    pause = true;
}

void Fish::die()
{
    if (dying) return;
    dying = true;
    scaleIn.Cancel();
    // Before Start, originScale is still its default, so the body's own scale is used. The value
    // is captured, so a Start that runs later cannot change it.
    const float from = HasStarted() || !body ? originScale : body->GetTransform()->LocalScale().x;
    scaleOut = engine::Schedule(
        this, kScaleTime,
        [this] {
            scaleOut.Cancel();
            engine::Destroy(GetGameObject());
        },
        [this, from](float elapsed) { SetBodyScale((1 - elapsed / kScaleTime) * from); });
}
