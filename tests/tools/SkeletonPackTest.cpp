/*
 * Packs skeleton content in a temporary folder and checks both outcomes: good content loads back
 * from the written bundle, and mistakes are refused with their file and place. The fixture copies
 * the real spine bundle, writes a manifest for it and installs the two skeleton validators; a test
 * then alters the copy before it calls Pack. The validator list is shared by the whole process, so
 * the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "tools/packer/SkeletonCheck.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/TempDir.h"
#include "tools/packer/Packer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A content folder holding only the spine bundle of the real content.
struct PackFixture : ::testing::Test {
    // Members are initialised in declaration order: `temp` makes the folder, `root` copies its
    // path, and the other two build on `root`. Reordering them would read a path not yet set.
    pondtest::TempDir temp;
    fs::path root = temp.Path();
    fs::path content = root / "content";
    fs::path out = root / "out";
    void SetUp() override
    {
        // The recursive copy makes the spine folder itself but not its parent, so the content
        // folder has to exist first.
        fs::create_directories(content);
        fs::copy(fs::path(POND_CONTENT_DIR) / "spine", content / "spine", fs::copy_options::recursive);
        std::ofstream(content / "manifest.json") << R"({"bundles": [{"name": "spine"}]})";
        // Clears what another test in this process may have added; a leftover validator would
        // report errors of its own and upset the exact count below.
        packer::ClearValidators();
        // The generic lambda gives the check the validator's signature without spelling out its
        // parameter types.
        packer::AddValidator(AssetType::SkeletonData,
                             [](const auto& a, const auto& c, auto& d) { packer::CheckSkeletonAsset(a, c, d); });
        packer::AddValidator(AssetType::Template,
                             [](const auto& a, const auto& c, auto& d) { packer::CheckSkeletonUses(a, c, d); });
    }
    void TearDown() override { packer::ClearValidators(); }
    // Parses one JSON file of the copied bundle, lets `change` alter it and writes it back. The
    // input stream is a temporary that closes at the end of its statement, before the same file is
    // opened for writing.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change)
    {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(content / "spine" / file));
        change(doc);
        std::ofstream(content / "spine" / file) << doc.dump(1);
    }
};

TEST_F(PackFixture, PackedSkeletonsLoadFromTheBundleAndFindTheirSprites)
{
    auto result = packer::Pack({content, out});
    ASSERT_TRUE(result.Ok()) << (result.errors.empty() ? result.writeError : result.errors[0].Text());
    // Decoders are needed before assets are loaded as typed objects; packing itself works without
    // them.
    RegisterRenderDecoders();
    RegisterAnimDecoders();
    auto bundle = AssetBundle::Open(AssetBundle::BundlePath(out / "AssetBundle", "spine"));
    auto king = bundle->LoadAsset<SkeletonData>("king_SkeletonData", AssetType::SkeletonData);
    ASSERT_TRUE(king);
    ASSERT_TRUE(bundle->LoadAsset("characters", AssetType::SpriteAtlas));
    ASSERT_TRUE(bundle->LoadAsset("characters_sheet", AssetType::Texture));
    // Sprites resolve through the loaded bundle's atlas, as in the game.
    Skeleton skeleton(king);
    // Counts the slots whose attachment resolves to a sprite. An empty slot is passed over, and
    // one without a sprite adds nothing, so the bound below fails when atlas lookups break.
    int drawn = 0;
    for (auto& slot : skeleton.Slots())
        if (slot.attachment) drawn += king->SpriteOf(*slot.attachment) != nullptr;
    EXPECT_GE(drawn, 10);
    bundle->Unload(true);
}

TEST_F(PackFixture, ThePackerRejectsSkeletonMistakesWithTheFileAndPlace)
{
    Edit("king_SkeletonData.skeleton.json", [](nlohmann::json& d) {
        // Gives an animation a rotate track, a list with one key, for a bone the skeleton lacks.
        d["animations"]["lagan"]["bones"]["bone99"] = {{"rotate", {{{"time", 0}, {"angle", 1}}}}};
        // The reference reads as bundle, atlas and sprite: the atlas exists, the sprite "tiara"
        // does not.
        d["skins"]["default"]["hat"]["crown"]["sprite"] = "spine:characters/tiara";
    });
    auto result = packer::Pack({content, out});
    ASSERT_FALSE(result.Ok());
    std::vector<std::string> texts;
    for (auto& e : result.errors) texts.push_back(e.Text());
    // Looks through all the errors, so the test depends neither on their order nor on their
    // number.
    auto has = [&](const std::string& part) {
        for (auto& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("spine/king_SkeletonData.skeleton.json: /animations/lagan/bones/bone99: unknown bone \"bone99\""))
        << ::testing::PrintToString(texts);
    EXPECT_TRUE(has("/skins/default/hat/crown/sprite: atlas \"spine:characters\" has no sprite \"tiara\""))
        << ::testing::PrintToString(texts);
    EXPECT_FALSE(fs::exists(out / "AssetBundle" / "spine"));
}

TEST_F(PackFixture, TemplatesMustNameAnimationsAndSkinsTheirSkeletonHas)
{
    // Template parsing knows only the components registered in this process; without this, each
    // template would stop at its first component type and the skeleton validator's messages would
    // not stand alone.
    RegisterAnimComponents();
    fs::create_directories(content / "prefab");
    // Replaces the manifest from SetUp. The dependency on spine is what allows the template's
    // references into that bundle.
    std::ofstream(content / "manifest.json")
        << R"({"bundles": [{"name": "spine"}, {"name": "prefab", "dependencies": ["spine"]}]})";
    std::ofstream(content / "prefab" / "Reelhand.template.json") << R"({"name": "Reelhand", "children": [
        {"name": "person", "components": [{"type": "SkeletonAnimation", "skeletonData": "spine:angler1_SkeletonData",
                                           "animationName": "happy"}]},
        {"name": "superman", "components": [{"type": "SkeletonAnimation", "skeletonData": "spine:king_SkeletonData",
                                             "animationName": "walk", "skin": "gold"}]},
        {"name": "ghost", "components": [{"type": "SkeletonGraphic", "skeletonData": "spine:queen_SkeletonData"}]}]})";
    auto result = packer::Pack({content, out});
    std::vector<std::string> texts;
    for (auto& e : result.errors) texts.push_back(e.Text());
    // "person" is correct and adds nothing, "superman" gives two errors (animation and skin) and
    // "ghost" one. A place reported a second time by the later loader checks would push the count
    // past three.
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("Reelhand.template.json: /children/1/components/0/animationName: skeleton "
                            "\"spine:king_SkeletonData\" has no animation \"walk\""),
              std::string::npos)
        << texts[0];
    EXPECT_NE(texts[1].find("/children/1/components/0/skin"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("/children/2/components/0/skeletonData: no skeleton \"spine:queen_SkeletonData\""),
              std::string::npos)
        << texts[2];
}

}  // namespace
