/*
 * Moves the camera sideways with the pointer, lets it glide after release, then tweens it until no
 * gap between farms is in view. OnDrag keeps the last movement, OnEndDrag starts the glide, and
 * LateUpdate wears that movement down before calling SnapToFarm. The snap compares the view with
 * rectangles computed in Start, so Start must run first. A new press, drag or target position
 * kills the running tween, which would otherwise go on moving the camera.
 */
#include "scene/CameraController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/EventCenter.h"
#include "game/GameEvents.h"
#include "game/GamePort.h"

void CameraController::Start()
{
    const engine::Camera* camera = GetComponent<engine::Camera>();
    const float size = camera ? camera->orthographicSize : engine::Camera::kDefaultOrthographicSize;
    const float aspect = camera ? camera->aspect() : 1080.0f / 1920.0f;
    const engine::Vector3 p = GetTransform()->Position();
    _viewRect.width = aspect * size * 2;
    _viewRect.height = size * 2;
    _viewRect.x = p.x - _viewRect.width / 2;
    _viewRect.y = p.y - _viewRect.height / 2;
    _spaceRect = GapRects(_viewRect.y, _viewRect.height);
}

std::vector<engine::Rect> CameraController::GapRects(float viewBottom, float viewHeight)
{
    std::vector<engine::Rect> gaps;
    for (int i = 0; i < _farm_spacing_count; ++i) {
        const float cx = static_cast<float>(i) * kFarmSpacing + kFirstGap;
        gaps.push_back({cx - _farm_spacing / 2, viewBottom - viewHeight / 2, _farm_spacing, viewHeight});
    }
    return gaps;
}

void CameraController::KillTween()
{
    if (tween.IsValid()) tween.Kill(false);
    tween = engine::Tween();
}

bool CameraController::IsSnapping() const { return tween.IsValid() && tween.IsActive(); }

void CameraController::OnPointerDown()
{
    isDrag = false;
    IsSlow = false;
    KillTween();
}

void CameraController::OnBeginDrag()
{
    isDrag = true;
    IsSlow = false;
    KillTween();
}

void CameraController::OnDrag(engine::Vector2 delta)
{
    isDrag = true;
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    p.x = GetDragX(delta.x);
    t->SetPosition(p);
    // The limit applies to the glide only; the drag itself used the full delta.
    x_delta = std::clamp(delta.x, -x_limit, x_limit);
}

void CameraController::OnEndDrag()
{
    isDrag = false;
    IsSlow = true;
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<EndDragEvent>(this));
}

void CameraController::OnPointUp()
{
    // A plain tap stopped any tween on press, so the snap is started again here. After a drag, the
    // end of the glide does it.
    if (!isDrag) SnapToFarm();
}

void CameraController::LateUpdate()
{
    if (isDrag || !IsSlow) return;
    bool ended;
    // Loses x_down each frame: from 5 with x_down 2 it goes 3, 1, -1 and ends on the third frame.
    // A delta of 0 takes the other branch and ends at once.
    if (x_delta > 0) {
        x_delta -= x_down;
        ended = x_delta <= 0;
    } else {
        x_delta += x_down;
        ended = x_delta >= 0;
    }
    if (ended) {
        IsSlow = false;
        SnapToFarm();
        return;
    }
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    p.x = GetDragX(x_delta);
    t->SetPosition(p);
}

void CameraController::SetTargetPosition(float x)
{
    IsSlow = false;
    KillTween();
    GetTransform()->SetPosition({ClampX(x), 0, kTargetZ});
    SnapToFarm();
}

float CameraController::GetMaxX() const
{
    const auto* mgr = GamePort::Current();
    const int farms = mgr ? mgr->FarmCount() : 1;
    // One farm, or no manager, gives Max.x; each further farm adds one spacing.
    return Max.x + static_cast<float>(farms - 1) * kFarmSpacing;
}

float CameraController::Clamp(float x, float minX, float maxX)
{
    if (x < minX) x = minX;
    if (x > maxX) x = maxX;
    return x;
}

float CameraController::ClampX(float x) const { return Clamp(x, Min.x, GetMaxX()); }

float CameraController::GetDragX(float delta) const
{
    return ClampX(GetTransform()->Position().x + delta * kDragFactor);
}

engine::Rect CameraController::ViewAt(float x, float y) const
{
    return {x - _viewRect.width / 2, y - _viewRect.height / 2, _viewRect.width, _viewRect.height};
}

bool CameraController::FirstGapInView(const engine::Rect& view, const std::vector<engine::Rect>& gaps, float& dis)
{
    const float viewCentre = view.x + view.width / 2;
    for (const engine::Rect& g : gaps) {
        // Strict comparisons: a gap that just touches the view's edge, as after a finished snap,
        // does not count.
        const bool overlaps = g.x < view.x + view.width && view.x < g.x + g.width && g.y < view.y + view.height &&
            view.y < g.y + g.height;
        if (!overlaps) continue;
        // Pushes the gap out on the side nearer its centre. For a view from 0 to 10, a gap from 8
        // to 12 gives -2 and one from -1 to 3 gives 3.
        if (g.x + g.width / 2 > viewCentre)
            dis = g.x - (view.x + view.width);
        else
            dis = (g.x + g.width) - view.x;
        return true;
    }
    return false;
}

bool CameraController::CheckSpace(float& dis) const
{
    const engine::Vector3 p = GetTransform()->Position();
    return FirstGapInView(ViewAt(p.x, p.y), _spaceRect, dis);
}

void CameraController::SnapToFarm()
{
    KillTween();
    float dis = 0;
    if (!CheckSpace(dis)) return;
    engine::Transform* t = GetTransform();
    tween = engine::Tweens::LocalMoveX(t, t->LocalPosition().x + dis, kSnapTime).SetEase(easeCurve);
}
