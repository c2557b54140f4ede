// The farm scene's pure rules, by tables: the water test, the road path, the stock board's bands, the tap rule,
// the camera's clamp and gap snap.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CameraController.h"
#include "scene/FarmWater.h"
#include "scene/FingerInput.h"
#include "scene/FishManager.h"
#include "scene/FishingLine.h"
#include "scene/NoticeBoard.h"

namespace {

using engine::Vector3;

TEST(FarmWaterRule, CrossingTestTable)
{
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vector3> diamond = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    const std::vector<Vector3> two = {{0, 0, 0}, {2, 2, 0}};
    struct Case {
        const std::vector<Vector3>* poly;
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {
        {&square, {0.5f, 0.5f, 0}, true},  {&square, {1.5f, 0.5f, 0}, false},
        {&square, {0.5f, 1.5f, 0}, false}, {&square, {0.5f, 0, 0}, true},  // bottom edge: only the right edge counts
        {&square, {0.5f, 0.5f, 99}, true},  // z is ignored
        {&diamond, {0.5f, 0, 0}, false},  // level with two corners: counted twice
        {&diamond, {-2, 0, 0}, false},     {&diamond, {0, 0.5f, 0}, true},
        {&two, {1, 1, 0}, false},  // fewer than three corners never hold a point
    };
    for (const auto& c : cases) EXPECT_EQ(FarmWater::IsPointInPolygon(c.p, *c.poly), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(FarmWater::IsPointInPolygon({0, 0, 0}, {}));
}

TEST(FishingLinePath, LengthsAndPoses)
{
    const FishingLineInfo info({{0, 0, 0}, {3, 4, 0}, {3, 10, 0}});
    EXPECT_FLOAT_EQ(info.Distance, 11);
    ASSERT_EQ(info.vectors.size(), 2u);
    EXPECT_FLOAT_EQ(info.vectors[1].min, 5);
    EXPECT_FLOAT_EQ(info.vectors[1].max, 11);
    struct Case {
        double t;
        bool enter;
        Vector3 pos;
        engine::Vector2 dir;
    };
    const Case cases[] = {
        {0.5, true, {3, 4.5f, 0}, {0, 6}},      {0.5, false, {3, 4.5f, 0}, {0, -6}},
        {0, true, {0, 0, 0}, {3, 4}},           {1, true, {3, 10, 0}, {0, 6}},
        {0.25, true, {1.65f, 2.2f, 0}, {3, 4}}, {1.5, true, {0, 0, 0}, {3, 4}},  // beyond the road: the first point
        {-0.5, false, {0, 0, 0}, {-3, -4}},
    };
    for (const auto& c : cases) {
        const PathPose p = info.Evaluate(c.t, c.enter);
        EXPECT_NEAR(p.localPosition.x, c.pos.x, 1e-4) << c.t;
        EXPECT_NEAR(p.localPosition.y, c.pos.y, 1e-4) << c.t;
        EXPECT_FLOAT_EQ(p.direction.x, c.dir.x) << c.t;
        EXPECT_FLOAT_EQ(p.direction.y, c.dir.y) << c.t;
    }
    // A zero-length segment is harmless and the end is still the last point.
    const FishingLineInfo doubled({{0, 0, 0}, {0, 0, 0}, {0, 2, 0}});
    EXPECT_FLOAT_EQ(doubled.Evaluate(1, true).localPosition.y, 2);
    EXPECT_FLOAT_EQ(FishingLineInfo(std::vector<Vector3>{}).Evaluate(0.5, true).localPosition.x, 0);
}

TEST(FishingLinePath, SeatKeys)
{
    EXPECT_EQ(IdHelper::SeatKey(2, 3), "f2-s3");
    EXPECT_EQ(IdHelper::ParseSeatKey("f2-s13"), std::make_pair(2, 13));
    EXPECT_EQ(IdHelper::ParseSeatKey("nonsense"), std::make_pair(0, 0));
    EXPECT_EQ(IdHelper::ParseFarmKey(IdHelper::FarmKey(4)), 4);
}

TEST(NoticeBoardRule, FullAndLowBands)
{
    struct Case {
        int cur, total;
        StockBand band;
    };
    const Case cases[] = {
        {9, 10, StockBand::Full},   {8, 10, StockBand::Middle}, {3, 10, StockBand::Middle},  {2, 10, StockBand::Low},
        {0, 10, StockBand::Low},    {22, 25, StockBand::Full},  {21, 25, StockBand::Middle}, {5, 25, StockBand::Low},
        {6, 25, StockBand::Middle}, {0, 0, StockBand::Full},
    };
    for (const auto& c : cases) EXPECT_EQ(NoticeBoard::BandOf(c.cur, c.total), c.band) << c.cur << "/" << c.total;
    // No maximum gives an empty fill, never a NaN.
    EXPECT_EQ(NoticeBoard::FillOf(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(NoticeBoard::FillOf(5, 20), 0.25f);
}

TEST(FingerInputRule, TapIsShortAndStillAlongX)
{
    struct Case {
        float held, dx;
        bool tap;
    };
    const Case cases[] = {{0.29f, 49, true}, {0.29f, -49, true}, {0.3f, 0, false},
                          {0.1f, 50, false}, {0.1f, -50, false}, {0, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(FingerInput::IsTap(c.held, c.dx), c.tap) << c.held << " " << c.dx;
}

TEST(CameraRule, ClampRightLimitWins)
{
    EXPECT_FLOAT_EQ(CameraController::Clamp(-9, -5.2f, 5.2f), -5.2f);
    EXPECT_FLOAT_EQ(CameraController::Clamp(99, -5.2f, 5.2f + 93.6f), 98.8f);
    EXPECT_FLOAT_EQ(CameraController::Clamp(1, -5.2f, 5.2f), 1);
    EXPECT_FLOAT_EQ(CameraController::Clamp(0, 3, 1), 1);  // crossed limits: the right one
}

TEST(CameraRule, SnapClearsTheFirstGapInView)
{
    const float w = 12.0f, h = 21.38f;
    const auto gaps = CameraController::GapRects(-h / 2, h);
    ASSERT_EQ(gaps.size(), 4u);
    EXPECT_FLOAT_EQ(gaps[1].x + gaps[1].width / 2, 35.1f);
    auto view = [&](float cx) { return engine::Rect{cx - w / 2, -h / 2, w, h}; };
    struct Case {
        float cx;
        bool snaps;
        float dis;
    };
    const Case cases[] = {
        {0, false, 0},  // inside farm 1
        {6.0f, true, -0.8f},  // gap to the right: the view's right edge goes back to the gap's left edge
        {17.0f, true, 1.2f},  // gap to the left: the view's left edge moves past the gap's right edge
        {11.7f, true, 6.5f},  // centred on the gap: moves right
        {5.2f, false, 0},  // merely touching the gap
        {23.4f, false, 0},
    };
    for (const auto& c : cases) {
        float dis = 0;
        EXPECT_EQ(CameraController::FirstGapInView(view(c.cx), gaps, dis), c.snaps) << c.cx;
        if (c.snaps) {
            EXPECT_NEAR(dis, c.dis, 1e-4) << c.cx;
        }
    }
    // A view wide enough for two gaps clears the lower-numbered one only.
    float dis = 0;
    ASSERT_TRUE(CameraController::FirstGapInView({10, -h / 2, 30, h}, gaps, dis));
    EXPECT_NEAR(dis, 12.2f - 10, 1e-4);
}

TEST(FishSchoolRule, SizeClasses)
{
    const std::pair<float, int> cases[] = {{0, 1},     {0.2499f, 1}, {0.25f, 2}, {0.5f, 3},
                                           {0.75f, 4}, {0.999f, 4},  {1, 1}};
    for (auto [r, n] : cases) EXPECT_EQ(FishManager::SizeOf(r), n) << r;
}

}  // namespace
