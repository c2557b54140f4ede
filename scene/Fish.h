#pragma once
// One fish shadow: it grows in, runs in a straight tilted line for 8 to 9.5 s, pauses, turns (away from the wall it
// last touched), and shrinks away when the school lets it go.
#include "engine/core/Component.h"
#include "engine/core/Timer.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Renderer;
}

class Fish : public engine::Component, public engine::ICollisionEnter2D {
public:
    static constexpr float kScaleTime = 0.2f;
    // How far a shadow slides along a wall before the contact is taken afresh (the wall curves away).
    static constexpr float kWallReach = 0.3f;

    float speed = 0.5f;
    float speedUp = 1;
    bool free = true;
    int toward = 1;
    engine::GameObject* body = nullptr;
    engine::TimerHandle scaleIn;
    engine::TimerHandle scaleOut;
    bool pause = false;
    float pauseTime = 0;
    float pauseTiming = 0;
    bool run = false;
    float runTime = 0;
    float runTiming = 0;
    float vectorX = 0;
    float originScale = 1;
    float inScreenX = 0;

    bool Visible() const;
    bool IsDying() const { return dying; }
    void die();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Turning after a wall contact offset x: right wall (x > 0) turns left, left wall turns right, none either way.
    void Turn(float x);

protected:
    void Start() override;
    void Update() override;

private:
    void Move(float dt);
    void SetBodyScale(float s);
    bool dying = false;
    // The wall last touched, so the shadow slides along it instead of swimming through (walls are solid).
    bool nearWall = false;
    engine::Vector2 wallPoint{0, 0};
    engine::Vector2 wallNormal{0, 0};
    // Frames since the contact was asked for afresh; the wall is behind the shadow when none comes.
    int refreshing = -1;
    void RefreshWallContact();
    // The body's renderer, looked up again only when the body changes.
    engine::Renderer* BodyRenderer();
    engine::GameObject* rendererOf = nullptr;
    engine::Ref<engine::Renderer> bodyRenderer;
};
