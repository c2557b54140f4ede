// The packer refuses bad content with the file and the place in it, writes nothing then, and writes the same
// bytes for the same content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "tests/support/BundleFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/packer/Packer.h"

namespace {

using namespace engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Joins both kinds of failure for a test's message. Pack fills `errors` when the content is
// refused and `writeError` when writing fails, so a caller need not know which one happened.
std::string AllErrors(const packer::PackResult& result)
{
    std::string text;
    for (const auto& e : result.errors) text += e.Text() + "\n";
    return text + result.writeError;
}

// One way to spoil good content, and the error that must come of it. `spoil` gets a fresh content
// folder that the fixture has just filled.
struct BadContent {
    const char* label;
    std::function<void(const fs::path& content)> spoil;
    const char* file;  // the file named by the error, relative to the content folder
    const char* where;  // the place in it
    // Also a substring, so a case quotes only the telling part of the message.
    const char* message;
};

// Runs once for each row of kBadContent; the row is the whole difference between the cases.
class PackerRejectsTest : public ::testing::TestWithParam<BadContent> {};

// Fills a folder, spoils it, packs it, then looks for one error that matches file, place and
// message together. A file, place and message spread over three different errors would not count.
TEST_P(PackerRejectsTest, NamesTheFileAndThePlace)
{
    const BadContent& c = GetParam();
    pondtest::TempDir dir;
    const fs::path content = dir.Path() / "content";
    fixture::MakeContent(content);
    c.spoil(content);
    packer::PackResult result = packer::Pack({content, dir.Path() / "out"});
    ASSERT_FALSE(result.errors.empty());
    // Other errors may stand beside the expected one, since a single mistake can be noticed by
    // more than one check.
    bool found = false;
    for (const auto& e : result.errors)
        if (e.file == (content / c.file).string() && e.where.find(c.where) != std::string::npos &&
            e.message.find(c.message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << AllErrors(result);
    // Pack makes the output folder only after the content has passed, so even an empty folder here
    // would show that writing had begun.
    EXPECT_FALSE(fs::exists(dir.Path() / "out"));
}

// Replaces the manifest and leaves the bundle folders as they are. `bundles` is the inside of the
// JSON list, without its brackets.
void SetManifest(const fs::path& content, const char* bundles)
{
    pondtest::WriteText(content / "manifest.json", std::string("{\"bundles\": [") + bundles + "]}");
}

// The labels become test names, so each must be unique and made of letters, digits or underscores.
const BadContent kBadContent[] = {
    {"UnknownDependency",
     [](const fs::path& c) {
         // The six bundles of the fixture all stay listed, which leaves the dependency as the one
         // mistake in the manifest.
         SetManifest(c, R"({"name": "prefab", "dependencies": ["tex-seat"]}, {"name": "config"},
         {"name": "tex-ui"}, {"name": "base"}, {"name": "font"}, {"name": "audio"})");
     },
     "manifest.json", "/bundles/0/dependencies/0", "depends on \"tex-seat\", which is not listed"},
    {"DependencyCycle",
     [](const fs::path& c) {
         // The search starts at the first listed bundle, prefab, and follows tex-ui and base back
         // to it; the error's place is the bundle where the cycle begins, hence index 0.
         SetManifest(c, R"({"name": "prefab", "dependencies": ["tex-ui"]}, {"name": "config"},
         {"name": "tex-ui", "dependencies": ["base"]}, {"name": "base", "dependencies": ["prefab"]},
         {"name": "font"}, {"name": "audio"})");
     },
     "manifest.json", "/bundles/0/dependencies", "dependency cycle: prefab -> tex-ui -> base -> prefab"},
    {"SelfDependency",
     [](const fs::path& c) {
         // A bundle naming itself is caught before the cycle search, so the place is the single
         // dependency and the message does not speak of a cycle.
         SetManifest(c, R"({"name": "prefab", "dependencies": ["prefab"]}, {"name": "config"},
         {"name": "tex-ui"}, {"name": "base"}, {"name": "font"}, {"name": "audio"})");
     },
     "manifest.json", "/bundles/0/dependencies/0", "depends on itself"},
    {"UpperCaseBundle", [](const fs::path& c) { SetManifest(c, R"({"name": "Prefab"})"); }, "manifest.json",
     "/bundles/0/name", "not a bundle name"},
    {"ManifestNotJson", [](const fs::path& c) { pondtest::WriteText(c / "manifest.json", "{\n  \"bundles\": [,]\n}"); },
     "manifest.json", "line 2", "not valid JSON"},
    {"FolderNotInManifest", [](const fs::path& c) { pondtest::WriteText(c / "tex-seat/seat.svg", fixture::kSvg); },
     "tex-seat", "", "not a bundle listed in manifest.json"},
    {"BundleWithoutFolder", [](const fs::path& c) { fs::remove_all(c / "audio"); }, "manifest.json", "",
     "bundle \"audio\" has no folder"},
    {"DuplicateAssetName", [](const fs::path& c) { pondtest::WriteText(c / "tex-ui/more/card0.txt", "x"); },
     "tex-ui/more/card0.txt", "", "asset name \"card0\" is already used in bundle \"tex-ui\""},
    {"BadJson", [](const fs::path& c) { pondtest::WriteText(c / "config/config.json", "{\"farms\": [1, 2,\n  }"); },
     "config/config.json", "line 2, column", "not valid JSON"},
    {"UnknownKindOfFile", [](const fs::path& c) { pondtest::WriteText(c / "audio/GetCoin.mp3", "ID3"); },
     "audio/GetCoin.mp3", "", "unknown kind of file"},
    {"AtlasNamesAMissingSprite",
     [](const fs::path& c) {
         // "card0" is a texture of the fixture and passes; "card9" is the second entry, hence
         // index 1. A plain name has no texture field, so the place ends in /name.
         pondtest::WriteText(c / "tex-ui/UIAtlas.atlas.json", R"({"sprites": ["card0", "card9"]})");
     },
     "tex-ui/UIAtlas.atlas.json", "/sprites/1/name", "no texture \"card9\" in bundle \"tex-ui\""},
    {"AtlasRectOutsideItsTexture",
     [](const fs::path& c) {
         // The texture is 64 wide and the rectangle ends at 40 + 32 = 72. Its height, 0 + 32, just
         // fits, so the width alone is at fault.
         pondtest::WriteText(c / "tex-ui/UIAtlas.atlas.json",
                             R"({"sprites": [{"name": "a", "texture": "sheet", "rect": [40, 0, 32, 32]}]})");
     },
     "tex-ui/UIAtlas.atlas.json", "/sprites/0/rect", "outside texture \"sheet\" (64 x 32)"},
    {"BrokenSvg", [](const fs::path& c) { pondtest::WriteText(c / "tex-ui/card0.svg", "just text"); },
     "tex-ui/card0.svg", "", "not an SVG picture"},
    {"UnknownSystemFont",
     [](const fs::path& c) {
         // The dots and slashes fail the test for letters, digits and '-', so the name is refused
         // before any path is built from it.
         pondtest::WriteText(c / "font/DejaVuSans.font.json", R"({"system": "../../etc/passwd"})");
     },
     "font/DejaVuSans.font.json", "/system", "not a font name"},
    {"TemplateWithUnknownComponent",
     [](const fs::path& c) {
         // The component sits on a child, so the place also proves that the pointer leads down
         // through the children.
         pondtest::WriteText(
             c / "prefab/MainUI.template.json",
             R"({"name": "MainUI", "children": [{"name": "Bar", "components": [{"type": "NoSuchThing"}]}]})");
     },
     "prefab/MainUI.template.json", "/children/0/components/0/type", "unknown component \"NoSuchThing\""},
    {"TemplateWithUnknownTransformField",
     [](const fs::path& c) {
         pondtest::WriteText(c / "prefab/MainUI.template.json", R"({"name": "MainUI", "transform": {"colour": 1}})");
     },
     "prefab/MainUI.template.json", "/transform/colour", "has no field \"colour\""},
    {"NotAWav", [](const fs::path& c) { pondtest::WriteText(c / "audio/GetCoin.wav", "RIFF"); }, "audio/GetCoin.wav",
     "", "not a WAV file"},
};

// The generator names each case after its label, so a failure reads as
// Cases/PackerRejectsTest.NamesTheFileAndThePlace/BadJson and not as a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, PackerRejectsTest, ::testing::ValuesIn(kBadContent),
                         [](const auto& info) { return std::string(info.param.label); });

// A validator gets the assets of its own type with their parsed JSON, can look up assets of other
// bundles, and its error alone is enough to fail the pack.
TEST(PackerTest, RegisteredValidatorsRunPerAssetType)
{
    pondtest::TempDir dir;
    const fs::path content = dir.Path() / "content";
    fixture::MakeContent(content);
    std::vector<std::string> seen;
    // The lambda holds `seen` by reference while the validator list is process-wide, so
    // ClearValidators below has to run before this test returns.
    packer::AddValidator(AssetType::Template,
                         [&](const packer::SourceAsset& asset, const packer::Content& all, packer::Diagnostics& out) {
                             seen.push_back(asset.bundle + ":" + asset.name);
                             ASSERT_TRUE(asset.json.has_value());
                             EXPECT_NE(all.FindAsset("tex-ui", "card0"), nullptr);
                             out.Error(asset.shownFile, "/components", "unknown component \"Spinner\"");
                         });
    packer::PackResult result = packer::Pack({content, dir.Path() / "out"});
    packer::ClearValidators();
    // The fixture holds textures, text and more besides, yet only the one template may reach a
    // Template validator.
    EXPECT_THAT(seen, ::testing::ElementsAre("prefab:MainUI"));
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].Text(),
              (content / "prefab/MainUI.template.json").string() + ": /components: unknown component \"Spinner\"");
}

TEST(PackerTest, SameContentGivesTheSameBytesAndStaleBundlesGo)
{
    pondtest::TempDir dir;
    const fs::path content = dir.Path() / "content";
    fixture::MakeContent(content);
    // Planted before the first pack, in the very folder it writes to, to prove that files of
    // bundles no longer in the content are removed.
    pondtest::WriteText(dir.Path() / "a/AssetBundle/old-bundle", "left from an earlier build");
    packer::PackResult first = packer::Pack({content, dir.Path() / "a"});
    // The output goes to another folder, so a bundle that took in its output path would differ in
    // the comparison below.
    packer::PackResult second = packer::Pack({content, dir.Path() / "b"});
    ASSERT_TRUE(first.Ok()) << AllErrors(first);
    ASSERT_TRUE(second.Ok()) << AllErrors(second);
    ASSERT_EQ(first.written.size(), 7u);  // six bundles and the manifest bundle
    for (const fs::path& file : first.written) {
        fs::path other = dir.Path() / "b/AssetBundle" / file.filename();
        EXPECT_EQ(pondtest::ReadText(file), pondtest::ReadText(other)) << file;
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "a/AssetBundle/old-bundle"));
}

TEST(PackerTest, CommandLineExitStatus)
{
    pondtest::TempDir dir;
    const fs::path content = dir.Path() / "content";
    fixture::MakeContent(content);
    // `args` is a by-value copy that outlives the call, so the char pointers into its strings stay
    // valid. The array has no closing null; RunPacker goes by argc alone.
    auto run = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return packer::RunPacker(static_cast<int>(argv.size()), argv.data());
    };
    const std::string out = (dir.Path() / "out").string();
    EXPECT_EQ(run({"packer", "--content", content.string(), "--out", out}), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "out/AssetBundle/AssetBundle"));
    // Leaving out --out is a usage error and gives 2, the same status as an unknown option.
    EXPECT_EQ(run({"packer", "--content", content.string()}), 2);
    EXPECT_EQ(run({"packer", "--bogus"}), 2);
    // Capturing starts only now, so the usage texts of the two calls above cannot take part in the
    // match.
    testing::internal::CaptureStderr();
    pondtest::WriteText(content / "base/broken.json", "{");
    // Bad content also gives 2; status 1 is kept for a failure to write.
    EXPECT_EQ(run({"packer", "--content", content.string(), "--out", out}), 2);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr((content / "base/broken.json").string()));
}

}  // namespace
