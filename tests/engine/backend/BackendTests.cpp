/*
 * Drives input, drawing and the frame loop without a display: a JSON timeline becomes
 * PlatformEvents, HeadlessBackend hands them out by frame and draws pixels that can be read back,
 * SdlBackend runs on SDL's dummy driver, and RunFrames joins a backend to a World. BeginFrame
 * comes before the first PollEvents, because it advances the frame index and clock by which
 * timeline entries fall due. Positions are in a logical space of 1080 x 1920 with the origin at
 * the bottom left, independent of the output size.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/InputTimeline.h"
#include "tests/support/TempDir.h"

using namespace engine;

TEST(InputTimeline, DeliversFrameAndTimeEntriesOnceInListOrder)
{
    InputTimeline t;
    std::string err;
    ASSERT_TRUE(t.Parse(R"([
        {"frame": 2, "type": "down", "x": 100, "y": 200},
        {"time": 0.05, "type": "move", "x": 110, "y": 200, "pointer": 1},
        {"frame": 4, "type": "up", "x": 120, "y": 200}
    ])",
                        &err))
        << err;
    const double dt = 1.0 / 60.0;
    std::vector<std::vector<PlatformEvent>> frames(6);
    // The time passed is that at the end of the frame, (f + 1) * dt, while the frame index counts
    // from 0. An entry given by time can therefore fall due together with one given by frame.
    for (int f = 0; f < 6; ++f) t.Collect(f, (f + 1) * dt, frames[f]);
    EXPECT_TRUE(frames[0].empty());
    EXPECT_TRUE(frames[1].empty());
    ASSERT_EQ(frames[2].size(), 2u);  // 0.05 s is reached at frame 2 (3 / 60 s)
    EXPECT_EQ(frames[2][0].type, PlatformEventType::PointerDown);
    // Both entries are due in this frame, and their order in the list decides which comes first.
    EXPECT_EQ(frames[2][1].type, PlatformEventType::PointerMove);
    EXPECT_EQ(frames[2][1].pointerId, 1);
    EXPECT_TRUE(frames[3].empty());
    ASSERT_EQ(frames[4].size(), 1u);
    EXPECT_EQ(frames[4][0].type, PlatformEventType::PointerUp);
    EXPECT_FLOAT_EQ(frames[4][0].x, 120);
    EXPECT_TRUE(frames[5].empty());
    EXPECT_TRUE(t.Finished());
}

TEST(InputTimeline, FocusChangesAndALongerFrameStep)
{
    BackendSettings s;
    s.width = 108;
    s.height = 192;
    // The object form of a timeline can set the frame step as well as the entries; the bare list
    // used elsewhere leaves the step to the settings.
    s.inputTimeline = R"({"frameSeconds": 0.25, "entries": [
        {"frame": 1, "type": "focus", "gained": false},
        {"time": 0.5, "type": "focus", "gained": true}
    ]})";
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    std::vector<PlatformEventType> seen;
    // The clock stands at 0.25, 0.5 and 0.75 after the three BeginFrame calls, so the entry at 0.5
    // s falls due within the run.
    for (int f = 0; f < 3; ++f) {
        EXPECT_DOUBLE_EQ(b->BeginFrame(), 0.25);
        std::vector<PlatformEvent> events;
        b->PollEvents(events);
        for (auto& e : events) seen.push_back(e.type);
    }
    // Comparing the whole list also shows that neither entry was delivered a second time.
    EXPECT_EQ(seen, (std::vector<PlatformEventType>{PlatformEventType::FocusLost, PlatformEventType::FocusGained}));
}

TEST(InputTimeline, RejectsMalformedEntriesWithTheirIndex)
{
    // A timeline text and a piece its error message must contain; matching a piece leaves the rest
    // of the wording free to change.
    struct Case {
        const char* json;
        const char* fragment;
    };
    // 5001 lists inside one another, properly closed, so the depth limit is what rejects the text
    // and not a syntax error. It is a named string because the table keeps a pointer into it.
    const std::string deep = "[" + std::string(5000, '[') + std::string(5000, ']') + "]";
    // Entry numbers count from 0, so the bad second entry is reported as entry 1. A frame of
    // 3000000000 is beyond a signed 32-bit integer and gets the same message as a negative one.
    // The two bad frameSeconds values, 0 and 1, lie on either side of the accepted range.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"{}", "list"},
        {deep.c_str(), "nested deeper than 128 levels"},
        {R"({"frameSeconds": 0, "entries": []})", "above 0 and at most 1/3"},
        {R"({"frameSeconds": 1, "entries": []})", "above 0 and at most 1/3"},
        {R"({"entries": [], "speed": 2})", "unknown key \"speed\""},
        {R"({"entries": {}})", "list"},
        {R"([{"frame":1,"type":"focus"}])", "entry 0: a focus entry needs \"gained\""},
        {R"([{"frame":3000000000,"type":"up","x":1,"y":1}])", "entry 0: \"frame\" must be a non-negative integer"},
        {R"([{"type":"down","x":1,"y":1}])", "entry 0: needs \"frame\" or \"time\""},
        {R"([{"frame":1,"type":"down","x":1,"y":1},{"frame":2,"type":"tap","x":1,"y":1}])", "entry 1: unknown type"},
        {R"([{"frame":-1,"type":"down","x":1,"y":1}])", "non-negative"},
        {R"([{"frame":1,"type":"down","x":"a","y":1}])", "numeric"},
    };
    for (const auto& c : cases) {
        InputTimeline t;
        std::string err;
        EXPECT_FALSE(t.Parse(c.json, &err)) << c.json;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.json << " -> " << err;
    }
}

TEST(HeadlessBackend, StepsScriptedThenFixedDeltas)
{
    BackendSettings s;
    s.width = 108;
    s.height = 192;
    s.fixedDelta = 0.02;
    // Scripted deltas are used up first, one a frame; from the third frame on fixedDelta applies.
    s.deltas = {0.1, -1.0};
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    EXPECT_DOUBLE_EQ(b->BeginFrame(), 0.1);
    EXPECT_DOUBLE_EQ(b->BeginFrame(), 0.0);  // a negative scripted delta is clamped
    EXPECT_DOUBLE_EQ(b->BeginFrame(), 0.02);
    // The index names the current frame, counted from 0, so three BeginFrame calls leave it at 2.
    EXPECT_EQ(b->FrameIndex(), 2);
    // The clock adds up the deltas as returned, after clamping: 0.1 + 0 + 0.02 = 0.12.
    EXPECT_NEAR(b->Clock(), 0.12, 1e-12);
}

TEST(HeadlessBackend, BadTimelineFailsCreation)
{
    BackendSettings s;
    // Valid JSON and a list, but its element is a number where an entry object is needed. Create
    // passes on the timeline's error with the entry's index.
    s.inputTimeline = "[1]";
    std::string err;
    EXPECT_FALSE(HeadlessBackend::Create(s, &err));
    EXPECT_NE(err.find("entry 0"), std::string::npos);
}

TEST(HeadlessBackend, DrawsInLogicalSpaceAndSavesPng)
{
    BackendSettings s;
    s.width = 540;  // half the logical size: everything is scaled by 0.5
    s.height = 960;
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    b->BeginFrame();
    b->Clear();
    SDL_Renderer* r = b->Renderer();
    // A red block in the top-left quarter of the logical screen (SDL coordinates are top-down).
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    // Given in logical units: on this half-size output it covers 270 x 480 real pixels.
    SDL_Rect rc{0, 0, 540, 960};
    SDL_RenderFillRect(r, &rc);
    b->Present();
    // Pixels read as RGBA with red in the highest byte. Logical y 1800 is 120 below the top edge,
    // inside the block; the next two points lie below it and to its right.
    EXPECT_EQ(b->ReadLogicalPixel(100, 1800), 0xFF0000FFu);  // origin bottom-left: high y is the top
    EXPECT_EQ(b->ReadLogicalPixel(100, 100), 0x000000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(1000, 1800), 0x000000FFu);

    pondtest::TempDir temp;
    auto path = temp / "shot.png";
    ASSERT_TRUE(b->SaveScreenshot(path.string(), &err)) << err;
    SDL_Surface* img = IMG_Load(path.string().c_str());
    ASSERT_TRUE(img);
    // The picture has the output's size, not the logical one.
    EXPECT_EQ(img->w, 540);
    EXPECT_EQ(img->h, 960);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);
    EXPECT_FALSE(b->SaveScreenshot("/nonexistent-dir/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(HeadlessBackend, InjectedAndTimelineEventsArriveInTheirFrame)
{
    BackendSettings s;
    s.width = 108;
    s.height = 192;
    s.inputTimeline = R"([{"frame":1,"type":"down","x":5,"y":6}])";
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    std::vector<PlatformEvent> ev;
    b->BeginFrame();
    b->PollEvents(ev);
    // The first BeginFrame starts frame 0, and the entry is for frame 1.
    EXPECT_TRUE(ev.empty());
    b->BeginFrame();
    PlatformEvent q;
    q.type = PlatformEventType::FocusLost;
    b->Inject(q);
    b->PollEvents(ev);
    ASSERT_EQ(ev.size(), 2u);
    // Timeline events come ahead of injected ones, even though the injection happened before the
    // poll.
    EXPECT_EQ(ev[0].type, PlatformEventType::PointerDown);
    EXPECT_EQ(ev[1].type, PlatformEventType::FocusLost);
}

#include "engine/backend/SdlBackend.h"

TEST(SdlBackend, MapsMouseIntoTheLetterboxedLogicalScreenOriginBottomLeft)
{
    // SDL's dummy video driver: a real window path without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    BackendSettings s;
    s.width = 540;
    s.height = 960;
    std::string err;
    auto b = SdlBackend::Create(s, &err);
    if (!b) GTEST_SKIP() << "no dummy video driver: " << err;
    EXPECT_FALSE(b->IsHeadless());
    b->BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SDL_GetWindowID(SDL_RenderGetWindow(b->Renderer()));
    e.button.x = 135;  // a quarter across a half-size window
    e.button.y = 720;  // three quarters down
    SDL_PushEvent(&e);
    // SDL_Event is a union, so after the type changes the window and position are written again
    // through the motion member.
    SDL_Event m = e;
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = e.button.windowID;
    m.motion.x = 140;
    m.motion.y = 720;
    SDL_PushEvent(&m);
    SDL_Event u = e;
    u.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&u);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    std::vector<PlatformEvent> ev;
    b->PollEvents(ev);
    // At least four, not exactly: the checks fix the first three and the last, which leaves room
    // for events of the window's own before the quit.
    ASSERT_GE(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, PlatformEventType::PointerDown);
    EXPECT_NEAR(ev[0].x, 270, 1.5);
    // 720 of 960 rows down is 1440 of 1920 logical units, and y counts from the bottom: 1920 -
    // 1440 = 480.
    EXPECT_NEAR(ev[0].y, 1920 - 1440, 1.5);
    EXPECT_EQ(ev[1].type, PlatformEventType::PointerMove);
    EXPECT_EQ(ev[2].type, PlatformEventType::PointerUp);
    EXPECT_EQ(ev.back().type, PlatformEventType::Quit);
    // Paced frames report a positive delta.
    EXPECT_GT(b->BeginFrame(), 0.0);
}

TEST(HeadlessBackend, TerminationSignalBecomesAQuitEvent)
{
    BackendSettings s;
    s.width = 108;
    s.height = 192;
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    // Raised after Create, when the handler has to be in place: under SIGTERM's default action the
    // test program itself would end here.
    std::raise(SIGTERM);
    std::vector<PlatformEvent> ev;
    b->BeginFrame();
    b->PollEvents(ev);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, PlatformEventType::Quit);
    ev.clear();
    // One signal gives one quit; a second poll must not report it again.
    b->PollEvents(ev);
    EXPECT_TRUE(ev.empty());
}

#include "engine/backend/FrameDriver.h"
#include "engine/core/World.h"

namespace {
// Keeps focus and quit callbacks in a single list, so a test can check their order and number
// together.
struct AppWatch : Component {
    std::vector<std::string> trace;
    void OnApplicationFocus(bool has) override { trace.push_back(has ? "focus" : "blur"); }
    void OnApplicationQuit() override { trace.push_back("quit"); }
};
PlatformEvent Event(PlatformEventType type, std::string text = {})
{
    PlatformEvent e;
    e.type = type;
    e.text = std::move(text);
    return e;
}
}  // namespace

// The one frame loop: focus, quit and text reach their places; the program's hooks run around each frame.
TEST(FrameDriver, EventsReachTheWorldAndTheTextHandlerAndTheProgramMayStopTheRun)
{
    World world;
    auto* watch = world.CreateGameObject("app")->AddComponent<AppWatch>();
    BackendSettings s;
    s.width = 54;
    s.height = 96;
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(b) << err;
    std::vector<std::string> typed;
    b->SetTextHandler([&](const PlatformEvent& e) {
        typed.push_back(e.type == PlatformEventType::TextInput ? e.text : std::string("key"));
    });
    b->Inject(Event(PlatformEventType::TextInput, "a"));
    b->Inject(Event(PlatformEventType::KeyDown));
    b->Inject(Event(PlatformEventType::FocusLost));
    std::vector<double> deltas;
    int after = 0;
    RunOptions run;
    run.frames = 3;
    run.beforeStep = [&](double dt) { deltas.push_back(dt); };
    run.afterFrame = [&] { return ++after < 2; };  // the program ends the run after the second frame
    // The process id in the name keeps test programs running side by side from seeing each other's
    // file.
    run.screenshot =
        (std::filesystem::temp_directory_path() / ("pond_driver_never_" + std::to_string(::getpid()) + ".png"))
            .string();
    EXPECT_EQ(RunFrames(*b, world, run), 0);
    EXPECT_EQ(world.GetTimeState().frameCount, 2);
    EXPECT_EQ(deltas, (std::vector<double>{1.0 / 60, 1.0 / 60}));
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "key"}));
    // Ending the run through afterFrame does not call the quit hook; the trace holds the focus
    // loss alone.
    EXPECT_EQ(watch->trace, (std::vector<std::string>{"blur"}));
    EXPECT_FALSE(std::filesystem::exists(run.screenshot));  // stopped early: no last frame kept

    // A quit (a closed window, a signal) runs the quit hooks once, focus loss first, and ends the run.
    b->Inject(Event(PlatformEventType::FocusGained));
    // Without this hook nothing stops the run early, so the next one lasts its full 100 frames.
    run.afterFrame = nullptr;
    run.screenshot.clear();
    run.frames = 100;
    RunFrames(*b, world, run);
    b->Inject(Event(PlatformEventType::Quit));
    RunFrames(*b, world, run);
    EXPECT_TRUE(world.IsQuitRequested());
    // The world's count carries on across runs: 2 frames before the early stop, 100 in full, and 1
    // in which the quit arrives.
    EXPECT_EQ(world.GetTimeState().frameCount, 2 + 100 + 1);
    EXPECT_EQ(watch->trace, (std::vector<std::string>{"blur", "focus", "blur", "quit"}));
    // The handler refers to `typed`, which is declared after the backend and so destroyed before
    // it; clearing the handler drops that reference in time.
    b->SetTextHandler(nullptr);
}
