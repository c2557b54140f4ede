#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/app/LoopbackServer.h"
#include "tests/e2e/ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("pond-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "money=12.50" in a line -> 12.5
double MoneyIn(const std::string& line)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("money=([-0-9.e+]+)"))) return -1;
    return std::stod(m[1]);
}

class Pondkeeper : public ::testing::Test {
protected:
    e2e::RunResult Run(std::vector<std::string> extra, double limit = 120,
                       const std::function<bool(const std::string&)>& onLine = nullptr)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", data.Path().string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::RunProgram(POND_PROGRAM, args, limit, onLine);
    }
    std::string HostFile(const std::string& json)
    {
        fs::path f = data.Path() / "host.json";
        std::ofstream(f) << json;
        return f.string();
    }
    static std::string Describe(const e2e::RunResult& r)
    {
        std::string s = "exit " + std::to_string(r.exitStatus) + " signal " + std::to_string(r.signal) + "\n";
        for (auto& l : r.lines) s += "  | " + l + "\n";
        return s + r.errors.substr(0, 4000);
    }

    TempDir data;
};

TEST_F(Pondkeeper, StartupReachesTheMainScreenWithTheBarPassingEachTarget)
{
    auto r = Run({"--frames", "400"});
    ASSERT_EQ(r.exitStatus, 0) << Describe(r);
    ASSERT_TRUE(r.Has("started ")) << Describe(r);
    std::vector<std::string> wanted = {"loading 20%", "loading 60%", "loading 70%", "loading 80%", "loading 100%"};
    std::size_t next = 0;
    for (auto& l : r.lines)
        if (next < wanted.size() && l == wanted[next]) ++next;
    EXPECT_EQ(next, wanted.size()) << Describe(r);
    // The bar reaches 100 before the game starts.
    auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            if (r.lines[i].rfind(prefix, 0) == 0) return i;
        return r.lines.size();
    };
    EXPECT_LT(at("loading 100%"), at("started "));
    EXPECT_TRUE(fs::exists(data.Path() / "preferences.sqlite3"));
}

TEST_F(Pondkeeper, OldUserDataIsCarriedOverOnceAndProgressSurvivesARestart)
{
    std::ofstream(data.Path() / "userData.log") << "money|12345\nnot a line\nexp|3\n";
    auto first = Run({"--seconds", "20"});
    ASSERT_EQ(first.exitStatus, 0) << Describe(first);
    EXPECT_DOUBLE_EQ(MoneyIn(first.First("started ")), 12345.0) << Describe(first);
    const double saved = MoneyIn(first.Last("saved "));
    ASSERT_GE(saved, 12345.0) << Describe(first);

    std::ofstream(data.Path() / "userData.log") << "money|1\n";
    auto second = Run({"--frames", "300"});
    ASSERT_EQ(second.exitStatus, 0) << Describe(second);
    EXPECT_DOUBLE_EQ(MoneyIn(second.First("started ")), saved) << Describe(second);
    EXPECT_EQ(ReadAll(data.Path() / "userData.log"), "money|1\n");
}

TEST_F(Pondkeeper, OnlineConfigurationComesFromTheServer)
{
    const std::string doc = ReadAll(fs::path(POND_SOURCE_ROOT) / "content/config/config.json");
    apptest::LoopbackServer server(apptest::LoopbackServer::Mode::Answer, 200, doc);
    const std::string host = HostFile(R"({"testFlags": ["online_config"], "configServer": ")" + server.Url() + "\"}");
    auto r = Run({"--host", host, "--frames", "400"});
    ASSERT_EQ(r.exitStatus, 0) << Describe(r);
    EXPECT_TRUE(r.Has("started ")) << Describe(r);
    EXPECT_GE(server.Requests(), 1);
    EXPECT_EQ(server.LastRequestLine(), "GET /config.json HTTP/1.1");
}

TEST_F(Pondkeeper, AHostThatNeverReportsTheAttributionDelaysStartUpOnlyForAWhile)
{
    const std::string host = HostFile(R"({"attribution": {"status": 1, "delayFrames": 100000}})");
    auto r = Run({"--host", host, "--seconds", "20"});
    ASSERT_EQ(r.exitStatus, 0) << Describe(r);
    EXPECT_TRUE(r.Has("started ")) << Describe(r);
    EXPECT_NE(r.errors.find("no attribution status"), std::string::npos) << Describe(r);
    const std::string events = ReadAll(data.Path() / "host-events.jsonl");
    std::size_t asks = 0;
    for (std::size_t at = 0; (at = events.find("RequestAppsFlyerStatus", at)) != std::string::npos; ++at) ++asks;
    // Asked at start, then twice a second while waiting, not once a frame.
    EXPECT_GE(asks, 10u);
    EXPECT_LE(asks, 30u);
}

TEST_F(Pondkeeper, BadOnlineConfigurationStopsStartUpClearlyAndKeepsStoredProgress)
{
    std::ofstream(data.Path() / "userData.log") << "money|777\n";
    auto before = Run({"--frames", "300"});
    ASSERT_EQ(before.exitStatus, 0) << Describe(before);
    const double saved = MoneyIn(before.Last("saved "));

    struct Case {
        apptest::LoopbackServer::Mode mode;
        int status;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {apptest::LoopbackServer::Mode::Answer, 200, "<html>this is not the document</html>", "cannot be used"},
        {apptest::LoopbackServer::Mode::Answer, 404, "missing", "answered 404"},
        {apptest::LoopbackServer::Mode::Silent, 0, "", "no answer within"},
    };
    for (const auto& c : cases) {
        apptest::LoopbackServer server(c.mode, c.status, c.body);
        const std::string host =
            HostFile(R"({"testFlags": ["online_config"], "configServer": ")" + server.Url() + "\"}");
        auto r = Run({"--host", host, "--seconds", "100000"}, 90);
        EXPECT_FALSE(r.timedOut) << Describe(r);
        EXPECT_EQ(r.exitStatus, 1) << Describe(r);
        EXPECT_NE(r.First("stopped: ").find(c.expected), std::string::npos) << Describe(r);
        EXPECT_NE(r.errors.find("start-up stopped"), std::string::npos) << Describe(r);
        EXPECT_FALSE(r.Has("started ")) << Describe(r);
        std::string logs;
        for (auto& f : fs::directory_iterator(data.Path()))
            if (f.path().extension() == ".txt") logs += ReadAll(f.path());
        EXPECT_NE(logs.find("start-up stopped"), std::string::npos) << "the day's log file tells why";
    }

    auto after = Run({"--frames", "300"});
    ASSERT_EQ(after.exitStatus, 0) << Describe(after);
    EXPECT_DOUBLE_EQ(MoneyIn(after.First("started ")), saved) << Describe(after);
}

TEST_F(Pondkeeper, KilledWhilePlayingLosesAtMostTheLastSaveAndRestartsCleanly)
{
    std::ofstream(data.Path() / "userData.log") << "money|500\n";
    int saves = 0;
    double lastSaved = -1;
    auto killed = Run({"--seconds", "1000000"}, 120, [&](const std::string& line) {
        if (line.rfind("saved ", 0) != 0) return false;
        lastSaved = MoneyIn(line);
        return ++saves >= 2;
    });
    ASSERT_EQ(killed.signal, SIGKILL) << Describe(killed);
    ASSERT_GE(saves, 2) << Describe(killed);

    auto restarted = Run({"--frames", "300"});
    ASSERT_EQ(restarted.exitStatus, 0) << Describe(restarted);
    ASSERT_TRUE(restarted.Has("started ")) << Describe(restarted);
    EXPECT_GE(MoneyIn(restarted.First("started ")), lastSaved) << Describe(restarted);
    EXPECT_EQ(restarted.errors.find("moved aside"), std::string::npos) << Describe(restarted);
}

TEST_F(Pondkeeper, TapsReachTheFarmAndTheHostHearsOfThem)
{
    const fs::path input = data.Path() / "taps.json";
    // First the three welcome pages (they cover the farm on a first start), then two taps on the ground.
    std::ofstream(input)
        << R"([{"time": 4.0, "type": "down", "x": 540, "y": 730}, {"time": 4.05, "type": "up", "x": 540, "y": 730},
                               {"time": 4.3, "type": "down", "x": 540, "y": 730}, {"time": 4.35, "type": "up", "x": 540, "y": 730},
                               {"time": 4.6, "type": "down", "x": 540, "y": 730}, {"time": 4.65, "type": "up", "x": 540, "y": 730},
                               {"time": 5.0, "type": "down", "x": 540, "y": 500}, {"time": 5.05, "type": "up", "x": 540, "y": 500},
                               {"time": 5.5, "type": "down", "x": 300, "y": 600}, {"time": 5.55, "type": "up", "x": 300, "y": 600}])";
    auto r = Run({"--input", input.string(), "--seconds", "7"});
    ASSERT_EQ(r.exitStatus, 0) << Describe(r);
    const std::string events = ReadAll(data.Path() / "host-events.jsonl");
    std::size_t vibrations = 0;
    for (std::size_t at = 0; (at = events.find("\"vibration\"", at)) != std::string::npos; ++at) ++vibrations;
    EXPECT_EQ(vibrations, 2u) << events;
    EXPECT_NE(events.find("showMaxBannerAd"), std::string::npos) << events;
}

TEST_F(Pondkeeper, AMissingBundleStopsTheBarAtItsLastTarget)
{
    const fs::path assets = data.Path() / "assets";
    fs::copy(POND_E2E_ASSETS, assets, fs::copy_options::recursive);
    fs::remove(assets / "AssetBundle" / "font");
    std::vector<std::string> args = {
        "--headless", "--data-dir", (data.Path() / "d").string(), "--assets", assets.string(), "--seconds", "30"};
    auto r = e2e::RunProgram(POND_PROGRAM, args, 120);
    EXPECT_EQ(r.exitStatus, 1) << Describe(r);
    EXPECT_NE(r.First("stopped: ").find("font"), std::string::npos) << Describe(r);
    EXPECT_FALSE(r.Has("loading 61%")) << Describe(r);
    EXPECT_FALSE(r.Has("started ")) << Describe(r);
}

TEST_F(Pondkeeper, BadOptionsAndMissingContentEndWithOneLineAndStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {{"--frames", "x"},
                                                         {"--bogus"},
                                                         {"--size", "10"},
                                                         {"--assets", (data.Path() / "none").string()},
                                                         {"--host", (data.Path() / "no-such-host.json").string()}};
    for (const auto& args : cases) {
        std::vector<std::string> all = {"--headless", "--data-dir", data.Path().string()};
        if (args[0] != "--assets") all.insert(all.end(), {"--assets", POND_E2E_ASSETS});
        all.insert(all.end(), args.begin(), args.end());
        auto r = e2e::RunProgram(POND_PROGRAM, all, 60);
        EXPECT_EQ(r.exitStatus, 2) << args[0] << "\n" << Describe(r);
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << args[0] << "\n" << Describe(r);
        EXPECT_EQ(r.errors.rfind("pondkeeper: ", 0), 0u) << Describe(r);
    }
}

}  // namespace
