/*
 * Starts the real program headless and judges it from outside, by its printed lines, exit status,
 * error output and the files left in its data folder. Run points the program at the fixture's
 * folder, so successive runs within a test see the same stored progress, as restarts would. What a
 * test needs is laid out before the start: an old userData.log, a host file, a tap timeline, a
 * staged store or a damaged copy of the content. The checks then search the text for line prefixes
 * such as "loading ", "started ", "saved " and "stopped: ".
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
namespace e2e = pondtest;
namespace apptest = pondtest;

namespace {

using pondtest::TempDir;

// "money=12.50" in a line -> 12.5
double MoneyIn(const std::string& line)
{
    std::smatch m;
    // The pattern also takes a sign and an exponent, so "money=1.5e+06" reads as 1500000. A line
    // without an amount gives -1, which no stored amount in these tests equals.
    if (!std::regex_search(line, m, std::regex("money=([-0-9.e+]+)"))) return -1;
    return std::stod(m[1]);
}

class Pondkeeper : public ::testing::Test {
protected:
    // The seed is fixed so that runs differ only by what a test passes in `extra`. When `onLine`
    // returns true the program is killed, which the kill test relies on.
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
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // the program gets the path. A second call replaces the first host file.
        fs::path f = data.Path() / "host.json";
        std::ofstream(f) << json;
        return f.string();
    }

    // Lives as long as one test, which lets a later Run find the progress of an earlier one.
    TempDir data;
};

TEST_F(Pondkeeper, StartupReachesTheMainScreenWithTheBarPassingEachTarget)
{
    auto r = Run({"--frames", "400"});
    ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    ASSERT_TRUE(r.Has("started ")) << r.Describe();
    // The bar walks up by 2 a frame, 1 near its target, to 100. Bundles load faster than it walks, so it may pass
    // an intermediate target (20, 60, 70, 80) without resting on it.
    std::vector<int> walk;
    // "loading " has eight characters, so "loading 42%" leaves "42%", and stoi stops at the
    // percent sign.
    for (auto& l : r.lines)
        if (l.rfind("loading ", 0) == 0) walk.push_back(std::stoi(l.substr(8)));
    ASSERT_FALSE(walk.empty()) << r.Describe();
    EXPECT_EQ(walk.back(), 100) << r.Describe();
    // Compares neighbours only: 40 -> 42 passes, while a repeated value (step 0), a step back or a
    // jump of 3 fails.
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const int step = walk[i] - walk[i - 1];
        EXPECT_TRUE(step == 1 || step == 2) << walk[i - 1] << " -> " << walk[i];
        if (walk[i - 1] >= 90) {
            EXPECT_EQ(step, 1) << walk[i - 1] << " -> " << walk[i];
        }
    }
    // The bar reaches 100 before the game starts.
    auto at = [&](const std::string& prefix) {
        // Index of the first line with this prefix, or the number of lines if there is none. A
        // missing "loading 100%" therefore fails the comparison below, and a missing "started "
        // was already ruled out above.
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            if (r.lines[i].rfind(prefix, 0) == 0) return i;
        return r.lines.size();
    };
    EXPECT_LT(at("loading 100%"), at("started "));
    EXPECT_TRUE(fs::exists(data.Path() / "preferences.sqlite3"));
}

TEST_F(Pondkeeper, OldUserDataIsCarriedOverOnceAndProgressSurvivesARestart)
{
    // The middle line has no bar between key and value; start-up must get past it and still take
    // over the money.
    std::ofstream(data.Path() / "userData.log") << "money|12345\nnot a line\nexp|3\n";
    auto first = Run({"--seconds", "20"});
    ASSERT_EQ(first.exitStatus, 0) << first.Describe();
    EXPECT_DOUBLE_EQ(MoneyIn(first.First("started ")), 12345.0) << first.Describe();
    const double saved = MoneyIn(first.Last("saved "));
    ASSERT_GE(saved, 12345.0) << first.Describe();

    // A different amount than before: if the old file were read again, the second start would show
    // 1 instead of the saved money. The last check wants this file left untouched as well.
    std::ofstream(data.Path() / "userData.log") << "money|1\n";
    auto second = Run({"--frames", "300"});
    ASSERT_EQ(second.exitStatus, 0) << second.Describe();
    EXPECT_DOUBLE_EQ(MoneyIn(second.First("started ")), saved) << second.Describe();
    EXPECT_EQ(pondtest::ReadText(data.Path() / "userData.log"), "money|1\n");
}

TEST_F(Pondkeeper, OnlineConfigurationComesFromTheServer)
{
    const std::string doc = pondtest::ReadText(fs::path(POND_SOURCE_ROOT) / "content/config/config.json");
    apptest::LoopbackServer server(apptest::LoopbackServer::Mode::Answer, 200, doc);
    // The raw string ends inside the JSON value, so the server's address and the closing quote and
    // brace complete it.
    const std::string host = HostFile(R"({"testFlags": ["online_config"], "configServer": ")" + server.Url() + "\"}");
    auto r = Run({"--host", host, "--frames", "400"});
    ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    EXPECT_TRUE(r.Has("started ")) << r.Describe();
    // "started " alone would not tell where the configuration came from; the request the server
    // counted does.
    EXPECT_GE(server.Requests(), 1);
    EXPECT_EQ(server.LastRequestLine(), "GET /config.json HTTP/1.1");
}

TEST_F(Pondkeeper, AHostThatNeverReportsTheAttributionDelaysStartUpOnlyForAWhile)
{
    // 100000 frames lie far beyond a run of 20 seconds, so the status never arrives and start-up
    // has to give up waiting by itself.
    const std::string host = HostFile(R"({"attribution": {"status": 1, "delayFrames": 100000}})");
    auto r = Run({"--host", host, "--seconds", "20"});
    ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    EXPECT_TRUE(r.Has("started ")) << r.Describe();
    EXPECT_NE(r.errors.find("no attribution status"), std::string::npos) << r.Describe();
    const std::string events = pondtest::ReadText(data.Path() / "host-events.jsonl");
    std::size_t asks = 0;
    // Counts occurrences: each find begins one character after the start of the previous match,
    // and npos ends the loop before it could be incremented.
    for (std::size_t at = 0; (at = events.find("RequestAppsFlyerStatus", at)) != std::string::npos; ++at) ++asks;
    // Asked at start, then twice a second while waiting, not once a frame.
    EXPECT_GE(asks, 10u);
    // At two a second, 10 to 30 asks mean a wait of about 5 to 15 seconds. Asking once a frame
    // would reach 30 within half a second at 60 frames a second.
    EXPECT_LE(asks, 30u);
}

TEST_F(Pondkeeper, BadOnlineConfigurationStopsStartUpClearlyAndKeepsStoredProgress)
{
    std::ofstream(data.Path() / "userData.log") << "money|777\n";
    auto before = Run({"--frames", "300"});
    ASSERT_EQ(before.exitStatus, 0) << before.Describe();
    const double saved = MoneyIn(before.Last("saved "));

    struct Case {
        apptest::LoopbackServer::Mode mode;
        int status;
        std::string body;
        std::string expected;
    };
    // A reply that is no configuration despite its status 200, a refusal, and a server that never
    // replies: each must end in its own message, of which `expected` is a part.
    const Case cases[] = {
        {apptest::LoopbackServer::Mode::Answer, 200, "<html>this is not the document</html>", "cannot be used"},
        {apptest::LoopbackServer::Mode::Answer, 404, "missing", "answered 404"},
        {apptest::LoopbackServer::Mode::Silent, 0, "", "no answer within"},
    };
    for (const auto& c : cases) {
        // Every case has a server of its own, which must stay alive until the program has ended.
        // Its address goes into a freshly written host file.
        apptest::LoopbackServer server(c.mode, c.status, c.body);
        const std::string host =
            HostFile(R"({"testFlags": ["online_config"], "configServer": ")" + server.Url() + "\"}");
        // The run is asked to last 100000 seconds, so coming back within the limit with status 1
        // is the program's own stop.
        auto r = Run({"--host", host, "--seconds", "100000"}, 90);
        EXPECT_FALSE(r.timedOut) << r.Describe();
        EXPECT_EQ(r.exitStatus, 1) << r.Describe();
        EXPECT_NE(r.First("stopped: ").find(c.expected), std::string::npos) << r.Describe();
        EXPECT_NE(r.errors.find("start-up stopped"), std::string::npos) << r.Describe();
        EXPECT_FALSE(r.Has("started ")) << r.Describe();
        std::string logs;
        // The log's name is not assumed, so every .txt file directly in the folder is read;
        // userData.log has another extension and stays out.
        for (auto& f : fs::directory_iterator(data.Path()))
            if (f.path().extension() == ".txt") logs += pondtest::ReadText(f.path());
        EXPECT_NE(logs.find("start-up stopped"), std::string::npos) << "the day's log file tells why";
    }

    // Runs without the host file's option, so the server plays no part and only the stored
    // progress decides the amount.
    auto after = Run({"--frames", "300"});
    ASSERT_EQ(after.exitStatus, 0) << after.Describe();
    EXPECT_DOUBLE_EQ(MoneyIn(after.First("started ")), saved) << after.Describe();
}

TEST_F(Pondkeeper, KilledWhilePlayingLosesAtMostTheLastSaveAndRestartsCleanly)
{
    std::ofstream(data.Path() / "userData.log") << "money|500\n";
    int saves = 0;
    double lastSaved = -1;
    // The run would go on for 1000000 seconds; the callback ends it at the second "saved " line.
    // The amount is noted before the count is checked, so `lastSaved` belongs to the very save
    // that triggers the kill.
    auto killed = Run({"--seconds", "1000000"}, 120, [&](const std::string& line) {
        if (line.rfind("saved ", 0) != 0) return false;
        lastSaved = MoneyIn(line);
        return ++saves >= 2;
    });
    ASSERT_EQ(killed.signal, SIGKILL) << killed.Describe();
    ASSERT_GE(saves, 2) << killed.Describe();

    auto restarted = Run({"--frames", "300"});
    ASSERT_EQ(restarted.exitStatus, 0) << restarted.Describe();
    ASSERT_TRUE(restarted.Has("started ")) << restarted.Describe();
    // At least, not exactly: the program may save once more between printing the line and being
    // killed.
    EXPECT_GE(MoneyIn(restarted.First("started ")), lastSaved) << restarted.Describe();
    EXPECT_EQ(restarted.errors.find("moved aside"), std::string::npos) << restarted.Describe();
}

TEST_F(Pondkeeper, TapsReachTheFarmAndTheHostHearsOfThem)
{
    // First the three welcome pages (they cover the farm on a first start), then two taps on the ground.
    const std::string input = pondtest::Timeline()
                                  .Tap(4.0, 540, 730)
                                  .Tap(4.3, 540, 730)
                                  .Tap(4.6, 540, 730)
                                  .Tap(5.0, 540, 500)
                                  .Tap(5.5, 300, 600)
                                  .Write(data.Path() / "taps.json");
    // The last tap comes at 5.5 seconds, which leaves 1.5 seconds for the farm to answer it.
    auto r = Run({"--input", input, "--seconds", "7"});
    ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    const std::string events = pondtest::ReadText(data.Path() / "host-events.jsonl");
    std::size_t vibrations = 0;
    for (std::size_t at = 0; (at = events.find("\"vibration\"", at)) != std::string::npos; ++at) ++vibrations;
    // Five taps but two vibrations: those on the welcome pages must not reach the farm behind
    // them. The quotes in the search keep longer names that contain the word from counting.
    EXPECT_EQ(vibrations, 2u) << events;
    EXPECT_NE(events.find("showMaxBannerAd"), std::string::npos) << events;
}

TEST_F(Pondkeeper, AMissingBundleStopsTheBarAtItsLastTarget)
{
    const fs::path assets = data.Path() / "assets";
    // Works on a copy, because the other tests use the same packed content. Run always passes that
    // shared content, so the arguments are built by hand here.
    fs::copy(POND_E2E_ASSETS, assets, fs::copy_options::recursive);
    fs::remove(assets / "AssetBundle" / "font");
    std::vector<std::string> args = {
        "--headless", "--data-dir", (data.Path() / "d").string(), "--assets", assets.string(), "--seconds", "30"};
    auto r = e2e::RunProgram(POND_PROGRAM, args, 120);
    EXPECT_EQ(r.exitStatus, 1) << r.Describe();
    EXPECT_NE(r.First("stopped: ").find("font"), std::string::npos) << r.Describe();
    EXPECT_FALSE(r.Has("started ")) << r.Describe();
    // Where the bar really stops: it walks once the first bundle has set its target, and never past the target
    // before "font" (60). The program quits a frame after the stop, wherever the bar's walk is by then: the
    // bundles before "font" load in fewer frames than the bar needs to reach 20.
    int highest = -1;
    // Lines that are no bar lines leave `highest` alone. It starts at -1, so a run that printed no
    // bar at all fails the first check below.
    for (const auto& line : r.lines) {
        int value = 0;
        if (std::sscanf(line.c_str(), "loading %d%%", &value) == 1) highest = std::max(highest, value);
    }
    EXPECT_GT(highest, 0) << r.Describe();
    EXPECT_LE(highest, 60) << r.Describe();
}

TEST_F(Pondkeeper, ADamagedBundleEntryStopsStartUpWithTheBundleAndTheCause)
{
    const fs::path assets = data.Path() / "assets";
    fs::copy(POND_E2E_ASSETS, assets, fs::copy_options::recursive);
    // Damage the data of the first asset entry of "prefab" (its index stays sound, so the bundle opens).
    const fs::path file = assets / "AssetBundle" / "prefab";
    std::string bytes = pondtest::ReadText(file);
    bool damaged = false;
    // A bundle is a ZIP archive, and these four bytes begin the local header in front of each
    // entry. The walk ends at the first entry that could be damaged.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos && !damaged;
         at = bytes.find("PK\x03\x04", at + 4)) {
        // ZIP numbers are little-endian: the bytes 34 12 give 0x1234. The casts keep bytes from
        // 0x80 up from turning negative and filling the upper bits.
        auto u16 = [&](std::size_t o) {
            return static_cast<unsigned char>(bytes[at + o]) | static_cast<unsigned char>(bytes[at + o + 1]) << 8;
        };
        // Offsets in the local header: compressed size at 18 (low half) and 20 (high half), name
        // length at 26, extra field length at 28, and the name itself from 30 on.
        const std::size_t size = u16(18) | static_cast<std::size_t>(u16(20)) << 16;
        const std::string name = bytes.substr(at + 30, u16(26));
        if (name == "index.json" || size < 16) continue;
        // The entry's bytes follow the name and the extra field. Inside this loop body `data`
        // hides the fixture's folder of the same name.
        const std::size_t data = at + 30 + u16(26) + u16(28);
        // Flips the second quarter of the entry: of 100 bytes, those from 25 to 49. XOR with a
        // value other than zero changes every byte it meets, while the length and all headers stay
        // as they were.
        for (std::size_t i = data + size / 4; i < data + size / 2; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        damaged = true;
    }
    // Without this, a bundle with no suitable entry would be started undamaged and the checks
    // below would blame the program.
    ASSERT_TRUE(damaged);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<std::string> args = {
        "--headless", "--data-dir", (data.Path() / "d").string(), "--assets", assets.string(), "--seconds", "30"};
    auto r = e2e::RunProgram(POND_PROGRAM, args, 120);
    EXPECT_EQ(r.exitStatus, 1) << r.Describe();
    const std::string stop = r.First("stopped: ");
    EXPECT_NE(stop.find("prefab"), std::string::npos) << r.Describe();
    EXPECT_FALSE(r.Has("started ")) << r.Describe();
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
        // The case that names a wrong content folder must not get the right one too.
        if (args[0] != "--assets") all.insert(all.end(), {"--assets", POND_E2E_ASSETS});
        all.insert(all.end(), args.begin(), args.end());
        auto r = e2e::RunProgram(POND_PROGRAM, all, 60);
        // Status 2 sets bad options apart from a stopped start-up, which ends with 1.
        EXPECT_EQ(r.exitStatus, 2) << args[0] << "\n" << r.Describe();
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << args[0] << "\n" << r.Describe();
        EXPECT_EQ(r.errors.rfind("pondkeeper: ", 0), 0u) << r.Describe();
    }
}

TEST_F(Pondkeeper, AReadOnlyDataFolderKeepsTheStoredProgressAndSaysItCannotSave)
{
    ASSERT_EQ(Run({"--frames", "200"}).exitStatus, 0);
    // Must come before the folder is closed to writing. The amount 4321 then shows at the start
    // that the stored progress was read.
    pondtest::StageStore(data.Path(), {{}, {{"money", "4321"}}});

    // Root writes anywhere: the program then runs as an ordinary user, whom the folder's permissions bind.
    fs::permissions(data.Path(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    std::string program = POND_PROGRAM;
    std::string assets = POND_E2E_ASSETS;
    TempDir readableAssets;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv";
        // The build may sit in a folder only root can enter: the ordinary user reads a copy of the content.
        fs::copy(assets, readableAssets.Path(), fs::copy_options::recursive);
        fs::permissions(readableAssets.Path(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
        assets = readableAssets.Path().string();
    }
    std::vector<std::string> args = {"--headless", "--data-dir", data.Path().string(), "--assets", assets,
                                     "--frames",   "400"};
    if (geteuid() == 0) {
        // setpriv takes its own options first, then the program and that program's arguments. The
        // path is therefore inserted while `program` still holds it, and only afterwards replaced
        // by setpriv.
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
        program = "/usr/bin/setpriv";
    }
    auto r = e2e::RunProgram(program, args, 120);
    // Write permission comes back before any check, so that the folder's files can be deleted at
    // the end of the test.
    fs::permissions(data.Path(), fs::perms::owner_all);
    // It plays to the end (the failed last save may give exit status 1, which is no crash).
    EXPECT_TRUE(r.exitStatus == 0 || r.exitStatus == 1) << r.Describe();
    EXPECT_FALSE(r.timedOut) << r.Describe();
    EXPECT_NE(r.First("started ").find("money=4321.00"), std::string::npos) << r.Describe();
    std::size_t said = 0;
    for (std::size_t at = 0; (at = r.errors.find("progress cannot be saved there", at)) != std::string::npos; ++at)
        ++said;
    // Many saves may fail during the run, but the message is wanted once, not once per save.
    EXPECT_EQ(said, 1u) << r.Describe();
    EXPECT_EQ(r.errors.find("corrupt"), std::string::npos) << r.Describe();
}

}  // namespace
