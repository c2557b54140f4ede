#pragma once
// The scrolling camera: it moves along x only, follows a finger drag against its direction, glides on after the
// finger lifts, and eases off the narrow gaps between farms so that no gap stays in view. Anyone may jump it to
// an x with SetTargetPosition. The pure rules (drag step, clamp, gap test) are static so they can be checked alone.
#include <array>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "framework/MonoSingleton.h"
#include "game/CameraTarget.h"
#include "game/GameConst.h"

class CameraController : public framework::MonoSingleton<CameraController>, public CameraTarget {
public:
    static constexpr float kDragFactor = -0.01113277766853571f;  // world units per pixel of finger movement
    static constexpr float kFarmSpacing = GameConst::FarmDistance;
    static constexpr float kFirstGap = 11.7f;
    static constexpr float kSnapTime = 0.3f;
    static constexpr float kTargetZ = -20.0f;
    static constexpr float _farm_spacing = 1.0f;
    static constexpr int _farm_spacing_count = 4;

    engine::Vector2 Min{0, 0};
    engine::Vector2 Max{0, 0};
    bool IsSlow = false;
    float x_limit = 60;
    float x_down = 2;
    float x_delta = 0;
    engine::Rect _viewRect{};
    std::vector<engine::Rect> _spaceRect;
    engine::Tween tween;
    engine::AnimationCurve easeCurve = engine::AnimationCurve::EaseInOut();

    bool IsDrag() const override { return isDrag; }

    void OnPointerDown();
    void OnBeginDrag();
    void OnDrag(engine::Vector2 delta);
    void OnEndDrag();
    void OnPointUp();
    void SetTargetPosition(float x) override;

    float GetMaxX() const;
    float ClampX(float x) const;
    float GetDragX(float delta) const;
    void SnapToFarm();
    bool CheckSpace(float& dis) const;
    bool IsSnapping() const;

    // The rules themselves: the clamp (right limit wins when the limits cross) and the first gap overlapping a
    // view centred at (cx, cy); dis is the x move that clears it.
    static float Clamp(float x, float minX, float maxX);
    static bool FirstGapInView(const engine::Rect& view, const std::vector<engine::Rect>& gaps, float& dis);
    static std::vector<engine::Rect> GapRects(float viewBottom, float viewHeight);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void KillTween();
    engine::Rect ViewAt(float x, float y) const;
    bool isDrag = false;
};
