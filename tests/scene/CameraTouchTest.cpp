// The camera in the farm world, driven through the touch catcher: a drag moves it against the finger, the lifted
// finger lets it glide and slow down, and it eases off the gaps between farms in 0.3 s.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/GameConst.h"
#include "scene/CameraController.h"
#include "scene/FingerInput.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

using scenetest::FarmWorld;

constexpr float kWorldPerPixel = -0.01113277766853571f;

class CameraWorld : public FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        if (HasFatalFailure()) return;
        Run(0.1f);  // the farm's first frame puts the camera on it
        camera->Max = {30, 0};  // room for the first gap
        camera->x_limit = 60;
        camera->x_down = 2;
        touch = world.CreateGameObject("Touch")->AddComponent<FingerInput>();
        TakeEvents({GameConst::OnEndDragEventId});
    }
    float X() const { return camera->GetTransform()->Position().x; }
    // The view's half width, from where a gap starts to show.
    float HalfView() const { return camera->_viewRect.width / 2; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    void Drag(float dx)
    {
        engine::PointerEventData e;
        e.delta = {dx, 5};
        touch->OnDrag(e);
    }
    engine::PointerEventData At(float x, float y)
    {
        engine::PointerEventData e;
        e.position = {x, y};
        return e;
    }
    FingerInput* touch = nullptr;
};

TEST_F(CameraWorld, ADragMovesAgainstTheFingerGlidesOnSlowerAndEndsWithOneEvent)
{
    ASSERT_NEAR(X(), 0, 1e-4);
    auto down = At(500, 900);
    touch->OnPointerDown(down);
    touch->OnBeginDrag(down);
    EXPECT_TRUE(camera->IsDrag());
    Drag(-100);  // the finger goes left, the camera right
    EXPECT_FLOAT_EQ(X(), -100 * kWorldPerPixel);
    Drag(-90);  // beyond the glide's limit of 60 pixels: moved by all of it
    EXPECT_FLOAT_EQ(X(), -190 * kWorldPerPixel);
    auto up = At(310, 905);
    touch->OnPointerUp(up);
    Frames(3);
    EXPECT_FLOAT_EQ(X(), -190 * kWorldPerPixel) << "no glide and no snap while the finger drags";
    EXPECT_TRUE(TakeEvents({GameConst::OnEndDragEventId}).empty());
    touch->OnEndDrag(up);
    EXPECT_FALSE(camera->IsDrag());
    EXPECT_EQ(TakeEvents({GameConst::OnEndDragEventId}).size(), 1u) << "one end-of-drag event";
    // The glide starts from 60 pixels, already 2 less in its first frame, 2 less in every frame after.
    float expected = -190 * kWorldPerPixel;
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        expected += -(60 - 2.0f * frame) * kWorldPerPixel;
        ASSERT_NEAR(X(), expected, 1e-4) << "glide frame " << frame;
    }
    EXPECT_TRUE(camera->IsSlow);
    Frames(1);  // the step reaches zero: the glide ends where it is
    EXPECT_NEAR(X(), expected, 1e-4);
    EXPECT_FALSE(camera->IsSlow);
    // It ended over the first gap (11.2 to 12.2), left of the view's centre: the camera eases right until the
    // view's left edge clears the gap, in 0.3 s.
    const float snapped = 12.2f + HalfView();
    ASSERT_GT(expected + HalfView(), 11.2f);
    ASSERT_GT(expected, 11.7f);
    Frames(16);
    EXPECT_GT(X(), expected);
    EXPECT_LT(X(), snapped - 1e-4f) << "not there before 0.3 s";
    Frames(4);
    EXPECT_NEAR(X(), snapped, 1e-4);
}

TEST_F(CameraWorld, ATargetMoveIsClampedThenEasesOffAGapInAThirdOfASecond)
{
    // Limits: the left one, and the right one of a world with one farm.
    camera->SetTargetPosition(-50);
    EXPECT_FLOAT_EQ(X(), -5.2f);
    camera->GetTransform()->SetPosition({3, 4, -7});
    camera->SetTargetPosition(500);
    EXPECT_FLOAT_EQ(X(), 30);
    EXPECT_EQ(camera->GetTransform()->Position().y, 0);
    EXPECT_EQ(camera->GetTransform()->Position().z, -20);

    // From x 8 the first gap (11.2 to 12.2) shows on the right: back until the view's edge meets it.
    const float target = 11.2f - HalfView();
    ASSERT_LT(target, 8);
    camera->SetTargetPosition(8);
    EXPECT_FLOAT_EQ(X(), 8) << "the jump comes first";
    Frames(9);
    EXPECT_LT(X(), 8);
    EXPECT_GT(X(), target + 0.01f);
    Frames(7);  // 0.27 s
    EXPECT_GT(X(), target + 1e-4f) << "not there before 0.3 s";
    Frames(4);  // 0.33 s
    EXPECT_NEAR(X(), target, 1e-4);
}

TEST_F(CameraWorld, ATouchStopsASnapAndLiftingItWithoutADragSnapsFromThere)
{
    const float target = 11.2f - HalfView();
    camera->SetTargetPosition(8);
    Frames(6);
    auto down = At(200, 300);
    touch->OnPointerDown(down);
    const float stopped = X();
    ASSERT_GT(stopped, target + 0.1f);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), stopped) << "stopped at once";
    touch->OnPointerUp(down);
    Frames(24);
    EXPECT_NEAR(X(), target, 1e-4) << "lifted without a drag: snaps";

    // A touch during a glide stops it too.
    camera->SetTargetPosition(0);
    Frames(30);
    touch->OnPointerDown(down);
    touch->OnBeginDrag(down);
    Drag(-40);
    touch->OnEndDrag(down);
    Frames(2);
    touch->OnPointerDown(down);
    const float held = X();
    Frames(20);
    EXPECT_FLOAT_EQ(X(), held);
    EXPECT_FALSE(camera->IsSlow);
}

}  // namespace
