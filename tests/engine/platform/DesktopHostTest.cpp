/*
 * Tests the desktop host: parsing its JSON settings, answering queries, delivering the attribution
 * status, playing out reward videos and writing calls to an events file. Fixture tests build a
 * host with Make, call it through a HostBridge and step time with Frames. Callbacks and focus
 * changes come back through the bridge into one list, stamped with the host's clock, so order and
 * timing can be checked without waiting in real time.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::DesktopHost;
using engine::DesktopHostSettings;
using engine::HostArgs;
using engine::HostBridge;
using engine::HostSettingsError;
using pondtest::TempDir;
using Outcome = DesktopHostSettings::VideoOutcome;

namespace {

// Expects one complete JSON value per line. A malformed or blank line makes parse throw, which
// fails the calling test.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> events;
    std::istringstream lines(pondtest::ReadText(file));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

// A desktop host behind a bridge that records every callback and focus change with the host's clock.
struct DesktopHostFixture : testing::Test {
    TempDir temp;
    std::unique_ptr<DesktopHost> host;
    // Built on a reference to the host, so it is declared after it and therefore destroyed before
    // it.
    std::unique_ptr<HostBridge> bridge;
    // Host time and event name, in order of delivery.
    std::vector<std::pair<double, std::string>> seen;

    // Can be called again within a test to start over with other settings; the recorded events are
    // kept, so the test clears them itself.
    void Make(DesktopHostSettings settings)
    {
        // The bridge refuses calls from other threads, so the test's thread has to be registered
        // as the main one.
        engine::MainThread::BindToCurrentThread();
        // The old bridge has to go first; replacing the host would otherwise destroy it while a
        // bridge still refers to it.
        bridge.reset();
        host = std::make_unique<DesktopHost>(std::move(settings), temp.Path());
        bridge = std::make_unique<HostBridge>(*host);
        // A callback with text is recorded with the text in brackets, so status 1 gives
        // "OnAppsFlyerReturnStatus(1)"; one without text is recorded by its bare name.
        for (const char* name : {"ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow", "RewardVideoWillShow",
                                 "WatchRewardVideoComplete", "WatchRewardVideoFailure", "OnAppsFlyerReturnStatus"})
            bridge->SetCallback(name, [this, name](const std::string& text) {
                seen.emplace_back(host->Now(), text.empty() ? std::string(name) : std::string(name) + "(" + text + ")");
            });
        bridge->SetFocusHandler([this](bool gained) { seen.emplace_back(host->Now(), gained ? "focus+" : "focus-"); });
    }
    // The default step of 0.25 s is exact in binary, so sums such as 4.25 build up without
    // rounding error.
    void Frames(int count, double dt = 0.25)
    {
        for (int i = 0; i < count; ++i) bridge->Update(dt);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [t, name] : seen) names.push_back(name);
        return names;
    }
    // Gives the time of the first event with this name, or -1 if there was none.
    double TimeOf(const std::string& name) const
    {
        for (const auto& [t, n] : seen)
            if (n == name) return t;
        return -1;
    }
};

}  // namespace

TEST(DesktopHostSettingsTest, ReadsEveryKey)
{
    const auto s = engine::ParseDesktopHostSettings(R"({
        "attribution": {"status": 1, "delayFrames": 30},
        "testFlags": ["dollar", "online_config"],
        "configServer": "http://10.0.0.2:20080",
        "campaignName": "spring",
        "video": {"outcome": "never", "seconds": 2.5, "loadingSeconds": 0}
    })");
    EXPECT_EQ(s.attributionStatus, 1);
    EXPECT_EQ(s.attributionDelayFrames, 30);
    EXPECT_EQ(s.testFlags, (std::vector<std::string>{"dollar", "online_config"}));
    EXPECT_EQ(s.configServer, "http://10.0.0.2:20080");
    EXPECT_EQ(s.campaignName, "spring");
    EXPECT_EQ(s.videoOutcome, Outcome::Never);
    EXPECT_EQ(s.videoSeconds, 2.5);
    EXPECT_EQ(s.videoLoadingSeconds, 0.0);

    // An empty object is valid settings; what it leaves out takes its default.
    const auto defaults = engine::ParseDesktopHostSettings("{}");
    EXPECT_EQ(defaults.configServer, "http://127.0.0.1:20080");
    EXPECT_EQ(defaults.videoOutcome, Outcome::Success);
    EXPECT_TRUE(defaults.testFlags.empty());
}

TEST(DesktopHostSettingsTest, BadSettingsGiveAClearErrorNamingTheFileAndKey)
{
    // Far beyond the nesting limit, and still expected to end in an ordinary error. The string
    // must outlive the table below, which stores just a pointer to its characters.
    const std::string deep = R"({"video": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // Each input is paired with a fragment its error must contain. 1e999 is too large for a
    // double, so the parser itself rejects it, while 3000000000 is a valid JSON number above the
    // 32-bit maximum of 2147483647. List positions count from zero, so the 3 after "dollar" is
    // testFlags[1].
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {deep.c_str(), "nested deeper than 128 levels"},
        {R"({"video": {"seconds": 1e999}})", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"atribution": {}})", "unknown key \"atribution\""},
        {R"({"attribution": {"status": "1"}})", "\"attribution.status\" must be a whole number"},
        {R"({"attribution": {"status": 3000000000}})", "attribution.status"},
        {R"({"attribution": {"delayFrames": -1}})", "\"attribution.delayFrames\" must be from 0"},
        {R"({"attribution": 5})", "\"attribution\" must be an object"},
        {R"({"testFlags": "dollar"})", "\"testFlags\" must be a list"},
        {R"({"testFlags": ["dollar", 3]})", "\"testFlags[1]\" must be a text"},
        {R"({"configServer": "ftp://x"})", "\"configServer\" must start with http://"},
        {R"({"video": {"outcome": "maybe"}})", "\"video.outcome\" must be \"success\", \"fail\" or \"never\""},
        {R"({"video": {"seconds": -2}})", "\"video.seconds\" must be from 0"},
        {R"({"video": {"length": 2}})", "unknown key \"video.length\""},
    };
    for (const auto& [text, fragment] : cases) {
        // Accepted input is reported and the loop goes on to the next case; an exception of an
        // unrelated type is not caught here and fails the whole test.
        try {
            engine::ParseDesktopHostSettings(text, "host.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const HostSettingsError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match just at the start, so the message must
            // begin with the file name passed in.
            EXPECT_EQ(message.rfind("host.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(fragment), std::string::npos) << text << " gave: " << message;
        }
    }
    TempDir temp;
    // A file that cannot be read raises the same exception type as bad content, so a caller needs
    // one handler for both.
    EXPECT_THROW(engine::LoadDesktopHostSettings(temp / "missing.json"), HostSettingsError);
    pondtest::WriteText(temp / "host.json", R"({"testFlags": ["dollar"]})");
    EXPECT_EQ(engine::LoadDesktopHostSettings(temp / "host.json").testFlags, (std::vector<std::string>{"dollar"}));
}

TEST_F(DesktopHostFixture, AnswersQueriesFromSettingsAndTheBuild)
{
    DesktopHostSettings settings;
    settings.testFlags = {"dollar", "online_config"};
    settings.campaignName = "spring";
    Make(settings);
    // The list of flags comes back as one text, joined by commas without spaces.
    EXPECT_EQ(bridge->CallString("getTestFlag"), std::optional<std::string>("dollar,online_config"));
    EXPECT_EQ(bridge->CallString("getCampaignName"), std::optional<std::string>("spring"));
    EXPECT_EQ(bridge->CallString("getVersionTag"),
              std::optional<std::string>(std::string(engine::Application::Version())));
    EXPECT_EQ(bridge->CallInt("getVersionCode"), std::optional<std::int32_t>(engine::Application::VersionCode()));
    EXPECT_FALSE(std::filesystem::exists(host->EventsFile()));  // questions are not events
}

TEST_F(DesktopHostFixture, AttributionArrivesAfterTheSetNumberOfFrames)
{
    DesktopHostSettings settings;
    settings.attributionStatus = 1;
    settings.attributionDelayFrames = 3;
    Make(settings);
    bridge->Call("RequestAppsFlyerStatus");
    // With a delay of 3, frames 1 to 3 stay empty and frame 4 delivers. Repeated requests must not
    // restart the count, or the answer would keep moving away.
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        bridge->Call("RequestAppsFlyerStatus");  // asked again every frame while waiting: still one answer
        EXPECT_TRUE(seen.empty()) << "frame " << frame;
    }
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"OnAppsFlyerReturnStatus(1)"}));
    // The last repeated request came after frame 3. Had it counted separately, its answer would
    // have been due at frame 7, which is where these frames end.
    Frames(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DesktopHostFixture, ASuccessfulVideoPlaysTheSequenceOfARealAdvert)
{
    DesktopHostSettings settings;
    // At 0.25 s a frame, loading ends on frame 4 at 1.0 s and the video on frame 16 at 4.0 s. The
    // last callback follows on frame 17, so the 20 frames below cover the whole sequence.
    settings.videoSeconds = 3;
    settings.videoLoadingSeconds = 1;
    Make(settings);
    bridge->Call("showRewardBasedVideo", {std::int32_t{7}});
    Frames(20);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow", "focus-",
                                        "RewardVideoWillShow", "focus+", "WatchRewardVideoComplete"}));
    // On the engine clock, not the wall clock; what follows a focus change arrives one frame later.
    EXPECT_DOUBLE_EQ(TimeOf("HideLoadingRewardVideoWindow"), 1.0);
    EXPECT_DOUBLE_EQ(TimeOf("focus-"), 1.0);
    EXPECT_DOUBLE_EQ(TimeOf("RewardVideoWillShow"), 1.25);
    // The 3 seconds run from the loss of focus at 1.0, not from RewardVideoWillShow at 1.25.
    EXPECT_DOUBLE_EQ(TimeOf("focus+"), 4.0);
    EXPECT_DOUBLE_EQ(TimeOf("WatchRewardVideoComplete"), 4.25);
    EXPECT_FALSE(host->IsVideoPlaying());
    // The call is written to the events file once, with its argument; the callbacks it led to are
    // not.
    const auto events = ReadEvents(host->EventsFile());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["method"], "showRewardBasedVideo");
    EXPECT_EQ(events[0]["args"], nlohmann::json::array({7}));
}

TEST_F(DesktopHostFixture, FailedAndNeverEndingVideos)
{
    DesktopHostSettings settings;
    settings.videoOutcome = Outcome::Fail;
    Make(settings);
    bridge->Call("showRewardBasedVideo", {std::int32_t{3}});
    Frames(40);
    // A failed video goes through the same steps and gives the focus back; just the last callback
    // differs.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow", "focus-",
                                        "RewardVideoWillShow", "focus+", "WatchRewardVideoFailure"}));

    settings.videoOutcome = Outcome::Never;
    // Make replaces the host and the bridge but leaves this list alone, so the failed run's events
    // would otherwise be compared too.
    seen.clear();
    Make(settings);
    bridge->Call("showRewardBasedVideo", {std::int32_t{3}});
    Frames(400);  // 100 s: the loading window stays up
    EXPECT_EQ(Names(), (std::vector<std::string>{"ShowLoadingRewardVideoWindow"}));
    // The game gives up on the window; the host closes it and reports that, so a mask can come down.
    bridge->Call("hideLoadingRewardVideoWindow");
    // Callbacks are handed over during Update, so a frame must pass before the closing is seen.
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow"}));
}

TEST_F(DesktopHostFixture, GivingUpWhileLoadingCancelsTheAdvert)
{
    DesktopHostSettings settings;
    settings.videoLoadingSeconds = 2;
    Make(settings);
    bridge->Call("showRewardBasedVideo", {std::int32_t{5}});
    Frames(2);  // 0.5 s: still loading
    bridge->Call("hideLoadingRewardVideoWindow");
    // Loading would have ended at 2 s, and these frames take the clock to 10.5 s. An advert that
    // was still alive would have shown its focus changes and callbacks by then.
    Frames(40);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ShowLoadingRewardVideoWindow", "HideLoadingRewardVideoWindow"}));
}

TEST_F(DesktopHostFixture, CallsItCannotPerformAreAppendedAsJsonLines)
{
    Make({});
    // Two frames pass first so that the recorded frame number and time differ from zero: 2 and 0.5
    // s.
    Frames(2);
    bridge->Call("trackEvent", {"request-video", "{\"point\":7}"});
    bridge->Call("trackLuckBalance", {std::int32_t{40}, 12.5f});
    bridge->Call("vibration", {std::vector<std::int64_t>{0, 150}, std::int32_t{-1}});
    bridge->Call("showMaxBannerAd", {true});
    bridge->Call("AndroidNotification", {"多字节"});
    {
        pondtest::LogCapture log;
        bridge->Call("trackEvent", {std::int32_t{1}});  // wrong arguments: refused, not recorded
        EXPECT_TRUE(log.Has(engine::LogType::Error, "takes (text, text), not (int)")) << log.All();
        bridge->Call("somethingNew", {true});  // unknown: recorded with a warning
        EXPECT_TRUE(log.Has(engine::LogType::Warning, "unknown method \"somethingNew\"")) << log.All();
    }
    const auto events = ReadEvents(host->EventsFile());
    // Seven calls were made and the refused one left no line, so somethingNew sits at index 5.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0]["method"], "trackEvent");
    // The second argument looks like JSON but stays a text; it is not unpacked into an object.
    EXPECT_EQ(events[0]["args"], nlohmann::json::array({"request-video", "{\"point\":7}"}));
    EXPECT_EQ(events[0]["frame"], 2);
    EXPECT_DOUBLE_EQ(events[0]["time"].get<double>(), 0.5);
    // 12.5 is exact as a float, so it compares equal after widening to double; a value such as
    // 0.1f would not.
    EXPECT_EQ(events[1]["args"], nlohmann::json::array({40, 12.5}));
    EXPECT_EQ(events[2]["args"], nlohmann::json::parse("[[0,150],-1]"));
    EXPECT_EQ(events[3]["args"], nlohmann::json::array({true}));
    EXPECT_EQ(events[4]["args"][0], "多字节");
    EXPECT_EQ(events[5]["method"], "somethingNew");
}
