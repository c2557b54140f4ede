// The economy simulator on the shipped document (the early game must feel
// alive) and on bad input (clear error, exit status 2).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Content.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/simulate/Simulator.h"

namespace {

using ::testing::HasSubstr;

using pondtest::ReadText;

// What a finished run of the command line tool left behind.
struct ToolRun {
    // Stays -1 when the tool could not be started or didn't exit normally, so it can't be mistaken
    // for one of the tool's own exit statuses.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The command goes through the shell. The tool's path is quoted here, but arguments are passed as
// they stand, so callers put quotes around file paths themselves. The pipe is read to its end
// before pclose, so the tool can write more than the pipe holds.
ToolRun RunTool(const std::string& arguments)
{
    ToolRun run;
    std::string command = std::string("'") + POND_SIMULATE_TOOL + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code. The code has to be taken out of it and exists
    // only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// A document written to a folder of its own for one test. The folder member must stay declared
// before path: members are initialised in that order, and path is built from folder.
class TempDocument {
public:
    TempDocument(const std::string& name, const std::string& text) : path(folder / name)
    {
        pondtest::WriteText(path, text);
    }
    std::string Quoted() const { return "'" + path.string() + "'"; }

    pondtest::TempDir folder;
    std::filesystem::path path;
};

// The shipped document with one change made by `edit`.
std::string Edited(const std::string& shipped, const std::function<void(nlohmann::json&)>& edit)
{
    // Changing the parsed form keeps the rest of the document valid, so the tool can only object
    // to the edit itself.
    nlohmann::json doc = nlohmann::json::parse(shipped);
    edit(doc);
    return doc.dump(1);
}

TEST(SimulatorCore, EarlyGameBuysWithinAMinuteAndLevelsUp)
{
    SimulationOptions options;
    // Options count in hours, so this is five minutes of game time.
    options.hours = 5.0 / 60.0;
    SimulationResult result = RunSimulation(pondtest::ShippedConfig(), options);

    ASSERT_GT(result.upgrades, 0);
    EXPECT_LE(result.firstUpgradeTime, 60.0) << result.firstUpgradeId;
    EXPECT_GE(result.upgrades, 3);
    ASSERT_FALSE(result.rows.empty()) << "no player level reached in five minutes";
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        const LevelRow& row = result.rows[i];
        // The start level has no row. The first row is level 2 and no level is skipped, so row i
        // holds level i + 2.
        EXPECT_EQ(row.level, static_cast<std::int32_t>(i) + 2);
        EXPECT_GT(row.moneyPerMinute, 0) << "level " << row.level;
        EXPECT_GE(row.money, 0);
        EXPECT_EQ(row.openFarms, 1);
        if (i > 0) {
            EXPECT_GE(row.time, result.rows[i - 1].time);
        }
    }
    EXPECT_EQ(result.endLevel, result.rows.back().level);

    // The same seed gives the same table.
    SimulationResult again = RunSimulation(pondtest::ShippedConfig(), options);
    // Fatal, because the loop below reads both tables at the same index.
    ASSERT_EQ(again.rows.size(), result.rows.size());
    for (std::size_t i = 0; i < result.rows.size(); ++i) EXPECT_EQ(FormatRow(again.rows[i]), FormatRow(result.rows[i]));
}

// The table in the README is the simulator's own output for the shipped
// document; its first rows show when the document changed without it.
TEST(SimulatorCore, ReadmeTableIsCurrent)
{
    SimulationOptions options;  // the defaults the README's table uses
    // Ten minutes give only the first rows, which keeps the test short. Each row is looked up with
    // its line end, so trailing differences show as well.
    options.hours = 10.0 / 60.0;
    SimulationResult result = RunSimulation(pondtest::ShippedConfig(), options);
    const std::string readme = ReadText(pondtest::ContentDir() / "config" / "README.md");
    ASSERT_THAT(readme, HasSubstr(TableHeader()));
    ASSERT_FALSE(result.rows.empty());
    for (const LevelRow& row : result.rows)
        EXPECT_THAT(readme, HasSubstr(FormatRow(row) + "\n")) << "regenerate the table in content/config/README.md";
}

TEST(SimulatorTool, PrintsTheTableOfTheShippedDocument)
{
    ToolRun run =
        RunTool("--hours 0.05 --seed 7 '" + (pondtest::ContentDir() / "config" / "config.json").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(TableHeader()));
    // Bought within the first game minute.
    EXPECT_THAT(run.output, ::testing::ContainsRegex("first upgrade f1-[a-z0-9-]+ at 0:00:[0-5][0-9];"));
    // The row for level 2 must show a time below three minutes; the run itself lasts 0.05 hours,
    // which is those same three minutes.
    EXPECT_THAT(run.output, ::testing::ContainsRegex("\n +2  +0:0[0-2]:[0-9][0-9] "));
}

TEST(SimulatorTool, BadInputEndsWithStatusTwoAndSaysWhy)
{
    const std::string shipped = pondtest::ShippedConfig();
    ASSERT_FALSE(shipped.empty());
    // Half of the text leaves brackets open, so this one fails as JSON before any field is looked
    // at.
    const TempDocument truncated("truncated.json", shipped.substr(0, shipped.size() / 2));
    // The next three are valid JSON with one bad field each. The error must name its path with
    // indexes counted from 0, so fields[2] is the third farm.
    const TempDocument wrongType("wrong-type.json", Edited(shipped, [](nlohmann::json& doc) {
                                     doc["fields"][2]["seats"][0]["maxFishNum"] = "ten";
                                 }));
    const TempDocument runTimeKey(
        "run-time-key.json", Edited(shipped, [](nlohmann::json& doc) { doc["fields"][0]["seats"][1]["fishNum"] = 5; }));
    const TempDocument wallet("wallet.json",
                              Edited(shipped, [](nlohmann::json& doc) { doc["userData"]["money"] = 1e12; }));
    const TempDocument empty("empty.json", "");

    // The arguments as the shell gets them, and a part of the message that must appear. An option
    // error is tested with a good document behind it where possible, so the document can't be the
    // cause.
    struct Case {
        std::string arguments;
        std::string expected;
    };
    const std::string doc = "'" + (pondtest::ContentDir() / "config" / "config.json").string() + "'";
    const Case cases[] = {
        {truncated.Quoted(), "rejected"},
        {wrongType.Quoted(), "fields[2].seats[0].maxFishNum"},
        {runTimeKey.Quoted(), "fields[0].seats[1].fishNum"},
        {wallet.Quoted(), "userData.money"},
        {empty.Quoted(), "rejected"},
        {"'/nonexistent/pond/config.json'", "cannot read"},
        {"", "usage: simulate"},
        {"--hours", "--hours needs a value"},
        {"--hours -3 " + doc, "--hours takes"},
        {"--hours lots " + doc, "--hours takes"},
        {"--seed 1.5 " + doc, "--seed takes"},
        {"--speed 2 " + doc, "unknown option '--speed'"},
        {doc + " " + doc, "one document only"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.expected)) << c.arguments;
        // A refused call must stop before the simulation, so no result line may appear next to the
        // error.
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("first upgrade"))) << c.arguments;
    }
}

}  // namespace
