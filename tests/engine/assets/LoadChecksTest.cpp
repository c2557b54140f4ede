// The checks the packer and the bundle loader share: a template's asset references resolve within its own bundle
// and the bundles it depends on, and a bundle's pictures stay within the texture budget.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderComponents.h"
#include "tests/support/BundleFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/packer/Packer.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string AllErrors(const packer::PackResult& result)
{
    std::string text;
    for (const auto& e : result.errors) text += e.Text() + "\n";
    return text + result.writeError;
}

TEST(LoadChecksTest, PackerRefusesTemplateReferencesOutsideTheContentOrTheDependencies)
{
    engine::RegisterRenderComponents();
    const struct {
        const char* sprite;
        const char* expected;
    } cases[] = {
        {"tex-ui:UIAtlas/nope", "atlas \"tex-ui:UIAtlas\" has no sprite \"nope\""},
        {"tex-ui:NoAtlas/left", "no asset \"NoAtlas\" in bundle \"tex-ui\""},
        {"tex-ui:card0/left", "\"tex-ui:card0\" is a texture, not an atlas"},
        // "audio" is packed, but "prefab" does not depend on it.
        {"audio:GetCoin", "in bundle \"audio\", which bundle \"prefab\" does not depend on"},
        // Through a dependency of a dependency: sound.
        {"base:palette", nullptr},
        {"tex-ui:UIAtlas/left", nullptr},
    };
    for (const auto& c : cases) {
        pondtest::TempDir dir;
        const fs::path content = dir / "content";
        fixture::MakeContent(content);
        pondtest::WriteText(content / "prefab/MainUI.template.json",
                            std::string(R"({"name": "MainUI", "children": [{"name": "Icon", "components": [)") +
                                R"({"type": "SpriteRenderer", "sprite": ")" + c.sprite + R"("}]}]})");
        packer::PackResult result = packer::Pack({content, dir / "out"});
        if (!c.expected) {
            EXPECT_TRUE(result.Ok()) << c.sprite << "\n" << AllErrors(result);
            continue;
        }
        ASSERT_EQ(result.errors.size(), 1u) << c.sprite << "\n" << AllErrors(result);
        EXPECT_EQ(result.errors[0].file, (content / "prefab/MainUI.template.json").string());
        EXPECT_EQ(result.errors[0].where, "/children/0/components/0/sprite");
        EXPECT_THAT(result.errors[0].message, HasSubstr(c.expected));
        EXPECT_THAT(result.errors[0].message, HasSubstr("object \"MainUI/Icon\" SpriteRenderer.sprite"));
    }
}

// A header of `side` x `side` pixels with no pixels after it: enough for the checks, which read only the header.
engine::Bytes PictureHeader(std::uint32_t side)
{
    auto header = engine::PixelPayload::Header(side, side);
    engine::Bytes bytes(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) bytes[i] = static_cast<std::byte>(header[i]);
    return bytes;
}

TEST(LoadChecksTest, PicturesBeyondTheBudgetAreRefusedByTheirHeaderBeforeDecoding)
{
    engine::RegisterRenderDecoders();
    const std::uint64_t budget = engine::PixelPayload::kMaxBytes;
    EXPECT_EQ(engine::PixelPayload::SizeProblem(1080, 1920), "");
    EXPECT_EQ(engine::PixelPayload::SizeProblem(4096, 4096), "");
    EXPECT_THAT(engine::PixelPayload::SizeProblem(4097, 16), HasSubstr("no screen needs more"));
    EXPECT_THAT(engine::PixelPayload::SizeProblem(16384, 16384), HasSubstr("out of range"));
    EXPECT_EQ(engine::PixelPayload::DecodedSize(PictureHeader(2048).data(), 16), std::size_t{2048} * 2048 * 4);

    // Each picture of 2048 x 2048 takes 16 MiB decoded: the fifth crosses the bundle's 64 MiB.
    pondtest::TempDir dir;
    engine::BundleWriter writer("pictures");
    for (int i = 0; i < 5; ++i)
        writer.Add("p" + std::to_string(i), engine::AssetType::Texture, "p" + std::to_string(i) + ".pixels",
                   PictureHeader(2048), false);
    writer.Write(dir / "pictures");
    auto bundle = engine::AssetBundle::Open(dir / "pictures");
    for (int i = 0; i < 4; ++i) {
        // Past the budget check the decoder meets the missing pixels: a decode failure, not the budget.
        try {
            bundle->LoadAsset("p" + std::to_string(i), engine::AssetType::Texture);
            ADD_FAILURE() << "a header without pixels decoded";
        } catch (const engine::BundleError& e) {
            EXPECT_EQ(e.Kind(), engine::BundleErrorKind::DecodeFailed) << e.what();
        }
    }
    try {
        bundle->LoadAsset("p4", engine::AssetType::Texture);
        ADD_FAILURE() << "the fifth picture was decoded";
    } catch (const engine::BundleError& e) {
        EXPECT_EQ(e.Kind(), engine::BundleErrorKind::BadContent) << e.what();
        EXPECT_EQ(e.AssetName(), "p4");
        EXPECT_THAT(e.what(), HasSubstr("80 MiB together, over the budget of " + std::to_string(budget >> 20) + " MiB"));
    }
    bundle->Unload(true);
}

}  // namespace
