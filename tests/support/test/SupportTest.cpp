/*
 * Checks the test helpers themselves, so that a failure in another test points at the program and
 * not at its tools. Each test drives one helper against the real thing: a packed world, a store
 * file, a started process, the shipped configuration. Where a helper should refuse its input,
 * FailureOf turns the refusal into text, and the tests expect that text not to be empty. The tests
 * share no objects; those that need files make their own TempDir.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/Content.h"
#include "tests/support/Files.h"
#include "tests/support/PackedWorld.h"
#include "tests/support/Program.h"
#include "tests/support/Pump.h"
#include "tests/support/Staging.h"
#include "tests/support/Store.h"
#include "tests/support/TempDir.h"

namespace {

// The packed world loads a bundle with its dependencies the way the game does, and its templates build.
TEST(PackedWorld, LoadsTheScreenBundleAndBuildsATemplate)
{
    // Components must be registered before a template can be built from them, so this comes ahead
    // of loading and Instantiate.
    RegisterAllComponents();
    pondtest::PackedWorld packed;
    packed.LoadBundle("prefab");
    auto screen = packed.Resources().GetAsset<engine::ObjectTemplate>("prefab", "MainUI");
    ASSERT_TRUE(screen);
    EXPECT_NE(packed.World().Instantiate(*screen), nullptr);
    EXPECT_NE(pondtest::FailureOf([&] { packed.LoadBundle("no-such-bundle"); }), "");
}

TEST(PackedWorld, RefusesAFolderWithoutPackedContent)
{
    pondtest::TempDir empty;
    EXPECT_NE(pondtest::FailureOf([&] { pondtest::PackedWorld packed(empty.Path()); }).find("no packed content"),
              std::string::npos);
}

// What the store committed is what the reader sees, typed values as text; a missing or foreign file is an error.
TEST(StoreReader, ReadsCommittedValuesAndRefusesWhatIsNoStore)
{
    pondtest::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        // The inner scope ends the store's life before the file is read, so the reader meets a
        // closed store. "unsaved" is set after Save and reaches the file only through that close.
        engine::PreferenceStore store(file);
        store.SetString("name", "pond");
        store.SetInt("level", 3);
        store.Save();
        store.SetInt("unsaved", 1);
    }
    const auto values = pondtest::ReadStore(file);
    EXPECT_EQ(values.at("name"), "pond");
    EXPECT_EQ(values.at("level"), "3");
    EXPECT_EQ(values.at("unsaved"), "1");  // the close commits what is pending

    EXPECT_NE(pondtest::FailureOf([&] { pondtest::ReadStore(dir / "absent"); }), "");
    pondtest::WriteText(dir / "text.sqlite3", "not a database at all, but long enough to be read as one............");
    EXPECT_NE(pondtest::FailureOf([&] { pondtest::ReadStore(dir / "text.sqlite3"); }), "");
}

TEST(Program, RunsThePondkeeperAndCollectsItsOutputAndStatus)
{
    auto version = pondtest::RunHeadless({"--version"}, 30);
    EXPECT_EQ(version.exitStatus, 0) << version.errors;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.First("pondkeeper ").rfind("pondkeeper ", 0), 0u);
    auto bad = pondtest::RunHeadless({"--no-such-option"}, 30);
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_FALSE(bad.errors.empty());
    // A program that never started gives -1, which tells it apart from one that ran and refused
    // its options with 2.
    auto missing = pondtest::RunProgram("/nonexistent/pondkeeper", {}, 5);
    EXPECT_EQ(missing.exitStatus, -1);
    EXPECT_NE(missing.errors.find("cannot start"), std::string::npos);
}

TEST(Content, TheShippedConfigurationIsTheDocumentInTheSourceTree)
{
    const auto text = pondtest::ShippedConfig();
    EXPECT_EQ(text, pondtest::ReadText(pondtest::ContentDir() / "config" / "config.json"));
    EXPECT_TRUE(nlohmann::json::parse(text).is_object());
}

// A staged store reads back as staged and keeps what was there; a timeline's taps press and release in order.
TEST(Staging, AStoreReadsBackAsStagedAndATimelinePressesThenReleases)
{
    pondtest::TempDir dir;
    pondtest::StageStore(dir.Path(), {{{"WelcomeGuide", 1}}, {{"money", "5000"}}});
    // The second staging names neither "WelcomeGuide" nor "money", so finding both below shows
    // that staging adds to a store and does not replace it.
    pondtest::StageStore(dir.Path(), {{}, {{"f1-s2", "money"}}});
    const auto stored = pondtest::ReadStore(dir.Path() / "preferences.sqlite3");
    EXPECT_EQ(stored,
              (std::map<std::string, std::string>{{"WelcomeGuide", "1"}, {"money", "5000"}, {"f1-s2", "money"}}));

    // Tap at 4.0 releases at 4.05 seconds; TapAtFrame at 586 with a hold of 2 releases at frame
    // 588.
    const auto timeline =
        nlohmann::json::parse(pondtest::Timeline().Tap(4.0, 540, 730).TapAtFrame(586, 10, 20, 2).Json());
    EXPECT_EQ(timeline, nlohmann::json::parse(R"([
        {"time": 4.0, "type": "down", "x": 540, "y": 730}, {"time": 4.05, "type": "up", "x": 540, "y": 730},
        {"frame": 586, "type": "down", "x": 10, "y": 20}, {"frame": 588, "type": "up", "x": 10, "y": 20}])"));
}

}  // namespace
