// Packs the fixture content with the packer's own code and loads it back, synchronously and asynchronously.
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/core/MainThread.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/PixelPayload.h"
#include "tests/support/BundleFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"
#include "tools/packer/Packer.h"
#include "tools/packer/Pictures.h"

namespace {

using namespace engine;
using pondtest::PumpUntil;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The message of the decoding fault a finished load ended with; what else it ended with, when it did not.
std::string DecodeFailure(const Task<AssetList>& task)
{
    try {
        // Result rethrows what the load ended with. Every outcome handled here becomes text, so a
        // failed match in the caller shows what happened instead.
        task.Result();
        return "no error";
    } catch (const BundleError& e) {
        if (e.Kind() != BundleErrorKind::DecodeFailed) return std::string("another kind of fault: ") + e.what();
        return e.what();
    }
}

// The content is packed once for the whole suite and the tests open the packed files through
// Bundle. Decoders are global, so each test starts with none and whatever it registers is taken
// back in TearDown.
class BundleLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new pondtest::TempDir();
        fixture::MakeContent(dir_->Path() / "content");
        // Reads the content folder and writes the bundles under StreamingAssets. A failure here
        // ends the set-up with the first packing error, or with the write error when there is
        // none.
        packer::PackResult result = packer::Pack({dir_->Path() / "content", dir_->Path() / "StreamingAssets"});
        ASSERT_TRUE(result.Ok()) << (result.errors.empty() ? result.writeError : result.errors[0].Text());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void TearDown() override
    {
        // Work still queued runs first, while the decoders it may rely on are registered.
        MainThread::RunPending();
        for (AssetType type : kAllAssetTypes) AssetDecoders::Unregister(type);
    }
    static std::filesystem::path Bundle(const std::string& name)
    {
        return dir_->Path() / "StreamingAssets" / "AssetBundle" / name;
    }
    // A pointer, so that the directory is made in SetUpTestSuite and removed in TearDownTestSuite
    // instead of living as long as the program.
    static pondtest::TempDir* dir_;
};

pondtest::TempDir* BundleLoadTest::dir_ = nullptr;

TEST_F(BundleLoadTest, ManifestListsDependenciesFirstAndAnswersTransitiveQueries)
{
    // The manifest is itself an asset in a bundle, which carries the same name as the folder it
    // lies in.
    auto bundle = AssetBundle::Open(Bundle("AssetBundle"));
    EXPECT_EQ(bundle->Name(), "AssetBundle");
    auto manifest = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest", AssetType::Manifest);
    ASSERT_NE(manifest, nullptr);
    // Every bundle follows what it needs: prefab is first in the source list but needs tex-ui,
    // which needs base, so the order becomes base, tex-ui, font, prefab. The rest keep their
    // source order.
    EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("base", "tex-ui", "font", "prefab", "config", "audio"));
    EXPECT_THAT(manifest->GetDirectDependencies("prefab"), ElementsAre("tex-ui", "font"));
    // base comes in only through tex-ui, and it precedes the bundle that needs it.
    EXPECT_THAT(manifest->GetAllDependencies("prefab"), ElementsAre("base", "tex-ui", "font"));
    EXPECT_TRUE(manifest->GetAllDependencies("config").empty());
    // An unknown name gives an empty list, just as a bundle without dependencies does.
    EXPECT_TRUE(manifest->GetAllDependencies("nothing").empty());
}

TEST_F(BundleLoadTest, ManifestQueriesStayFiniteOnCyclesAndUnknownNames)
{
    // x and y need each other, and ghost is needed but never listed. The walk must end, leave the
    // bundle asked about out of its own answer, and still report ghost.
    AssetBundleManifest manifest({{"x", {"y"}}, {"y", {"x", "ghost"}}});
    EXPECT_THAT(manifest.GetAllDependencies("x"), ElementsAre("y", "ghost"));
    EXPECT_THAT(manifest.GetAllDependencies("y"), ElementsAre("x", "ghost"));
}

TEST_F(BundleLoadTest, SyncLoadReadsAssetsByNameAndType)
{
    auto ui = AssetBundle::Open(Bundle("tex-ui"));
    EXPECT_EQ(ui->Name(), "tex-ui");
    EXPECT_FALSE(ui->IsStreamedSceneAssetBundle());
    EXPECT_THAT(ui->GetAllAssetNames(), ElementsAre("SeatAtlas", "UIAtlas", "card0", "sheet"));
    EXPECT_THAT(ui->GetAllAssetNames(AssetType::Texture), ElementsAre("card0", "sheet"));

    // The SVG arrives as a packed picture of the picture's size.
    Bytes packed = ui->ReadBytes("card0", AssetType::Texture);
    std::string why;
    // On failure the result is null and why holds the reason. The caller owns the surface and
    // frees it.
    SDL_Surface* pixels = PixelPayload::Decode(packed.data(), packed.size(), why);
    ASSERT_NE(pixels, nullptr) << why;
    EXPECT_EQ(pixels->w, 64);
    EXPECT_EQ(pixels->h, 32);
    SDL_FreeSurface(pixels);
    EXPECT_EQ(ui->Find("card0")->entry, "assets/card0.pixels");
    // A subfolder stays in the entry path but is no part of the asset's name.
    EXPECT_EQ(ui->Find("sheet")->entry, "assets/icons/sheet.pixels");

    // The atlas comes with every field filled in.
    auto atlas = nlohmann::json::parse(ui->ReadText("UIAtlas", AssetType::SpriteAtlas));
    const auto& sprites = atlas["sprites"];
    // The source gave a list; the packed atlas is an object keyed by sprite name.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites["card0"]["texture"], "card0");
    // The bare string "card0" is filled out with the full 64 x 32 picture as its rectangle and the
    // atlas's own 50 pixels per unit.
    EXPECT_EQ(sprites["card0"]["rect"], nlohmann::json::parse("[0, 0, 64, 32]"));
    EXPECT_EQ(sprites["card0"]["pixelsPerUnit"], 50.0);
    EXPECT_EQ(sprites["left"]["pivot"], nlohmann::json::parse("[0, 1]"));
    EXPECT_EQ(sprites["right"]["rect"], nlohmann::json::parse("[32, 0, 32, 32]"));
    EXPECT_EQ(sprites["right"]["border"], nlohmann::json::parse("[1, 2, 3, 4]"));
    auto seats = nlohmann::json::parse(ui->ReadText("SeatAtlas", AssetType::SpriteAtlas))["sprites"];
    EXPECT_EQ(seats["seat-1-2"]["texture"], "sheet");
    EXPECT_EQ(seats["seat-1-2"]["rect"], nlohmann::json::parse("[16, 0, 16, 16]"));
    EXPECT_EQ(seats["seat-1-2"]["pixelsPerUnit"], 90.0);
    // Neither the sprite nor its atlas gives a value, so the packer writes 100; its neighbour
    // keeps its own 90.
    EXPECT_EQ(seats["seat-1-1"]["pixelsPerUnit"], 100.0);

    auto config = AssetBundle::Open(Bundle("config"));
    auto text = config->LoadAsset<TextAsset>("config", AssetType::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(nlohmann::json::parse(text->Text())["farms"].size(), 3u);
    EXPECT_EQ(text->BundleName(), "config");
    // Decoded once, then shared.
    EXPECT_EQ(config->LoadAsset("config", AssetType::Text), text);

    auto font = AssetBundle::Open(Bundle("font"));
    auto ttf = font->LoadAsset<BinaryAsset>("DejaVuSans", AssetType::Font);
    ASSERT_NE(ttf, nullptr);
    // The content holds only a marker naming a system font, and the packer puts the whole font
    // file in its place. This needs DejaVu Sans installed at this path.
    EXPECT_EQ(ttf->Data().size(), pondtest::ReadText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").size());
}

TEST_F(BundleLoadTest, LoadAllAssetsGivesEveryAssetInIndexOrder)
{
    auto ui = AssetBundle::Open(Bundle("tex-ui"));
    // Loaded alone first, so that the comparison with all[2] below shows that loading everything
    // reuses an asset already made.
    auto card = ui->LoadAsset("card0", AssetType::Texture);
    AssetList all = ui->LoadAllAssets();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1]->Name(), "UIAtlas");
    EXPECT_EQ(all[1]->Type(), AssetType::SpriteAtlas);
    EXPECT_EQ(all[2], card);
    // With no decoder registered, a texture arrives as plain bytes and not as text.
    EXPECT_NE(std::dynamic_pointer_cast<BinaryAsset>(all[3]), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(all[3]), nullptr);
}

TEST_F(BundleLoadTest, OpeningALoadedBundleGivesTheSameBundleAndAsyncCompletesAtOnce)
{
    auto first = AssetBundle::Open(Bundle("base"));
    // Opening is keyed by file: both synchronous forms return the bundle that is already open.
    EXPECT_EQ(AssetBundle::Open(Bundle("base")), first);
    EXPECT_EQ(AssetBundle::LoadFromFile(Bundle("base")), first);
    Task<std::shared_ptr<AssetBundle>> again = AssetBundle::OpenAsync(Bundle("base"));
    // No pumping is needed here, because an open bundle makes the task complete before OpenAsync
    // returns.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), first);
    // An unloaded bundle is read again.
    first->Unload(true);
    // first is still held, so its memory cannot be reused and the two pointers differ only if a
    // new bundle was made.
    auto second = AssetBundle::Open(Bundle("base"));
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ReadText("palette", AssetType::Text), "blue red");
}

TEST_F(BundleLoadTest, FindLoadedNamedGivesTheOpenBundleOfThatNameOnly)
{
    // Nothing is open yet. Other tests let their bundles go without unloading them, so a lookup
    // that kept bundles alive would fail here.
    EXPECT_EQ(AssetBundle::FindLoadedNamed("base"), nullptr);
    auto base = AssetBundle::Open(Bundle("base"));
    auto ui = AssetBundle::Open(Bundle("tex-ui"));
    EXPECT_EQ(AssetBundle::FindLoadedNamed("base"), base);
    EXPECT_EQ(AssetBundle::FindLoadedNamed("tex-ui"), ui);
    // The whole name must match; a prefix of an open bundle's name finds nothing.
    EXPECT_EQ(AssetBundle::FindLoadedNamed("tex"), nullptr);
    EXPECT_EQ(AssetBundle::FindLoadedNamed(""), nullptr);
    base->Unload(true);
    EXPECT_EQ(AssetBundle::FindLoadedNamed("base"), nullptr);
    auto again = AssetBundle::Open(Bundle("base"));
    EXPECT_EQ(AssetBundle::FindLoadedNamed("base"), again);
    again->Unload(true);
    ui->Unload(true);
}

// The path is taken by value so that it lives in the coroutine's frame across the suspensions. The
// flag is only pointed to and must outlive the task.
Task<std::string> LoadPaletteThroughCoroutine(std::filesystem::path file, bool* resumedOnMain)
{
    std::shared_ptr<AssetBundle> bundle = co_await AssetBundle::OpenAsync(file);
    // The local bundle pointer keeps the bundle alive until the coroutine has finished, over this
    // second wait.
    AssetList all = co_await bundle->LoadAllAssetsTask();
    *resumedOnMain = MainThread::IsMainThread();
    co_return std::dynamic_pointer_cast<TextAsset>(all.at(0))->Text();
}

TEST_F(BundleLoadTest, AsyncLoadCompletesOnTheMainThread)
{
    bool resumedOnMain = false;
    // Runs until the first wait and returns. "base" must not be open already, or OpenAsync would
    // complete at once.
    Task<std::string> task = LoadPaletteThroughCoroutine(Bundle("base"), &resumedOnMain);
    EXPECT_FALSE(task.IsCompleted());  // the file is read on the loading thread
    // The continuation is queued for the main thread, so the task can finish only while this
    // thread pumps.
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), "blue red");
    EXPECT_TRUE(resumedOnMain);
}

TEST_F(BundleLoadTest, PolledRequestsAreNeverDoneInTheCallThatStartsThem)
{
    auto loaded = AssetBundle::Open(Bundle("tex-ui"));
    // The bundle is already open, yet the request is not done; OpenAsync differs here, as it
    // completes at once. Code that polls can thus rely on at least one unfinished look.
    auto request = AssetBundle::LoadFromFileAsync(Bundle("tex-ui"));
    EXPECT_FALSE(request->IsDone());
    // Until it is done, a request answers null, or an empty list for assets, and does not block.
    EXPECT_EQ(request->Result(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), loaded);
    EXPECT_EQ(request->Error(), nullptr);

    auto assets = loaded->LoadAllAssetsAsync();
    EXPECT_FALSE(assets->IsDone());
    EXPECT_TRUE(assets->AllAssets().empty());
    ASSERT_TRUE(PumpUntil([&] { return assets->IsDone(); }));
    EXPECT_EQ(assets->AllAssets().size(), 4u);

    // A failure gives a null bundle and keeps its reason.
    auto missing = AssetBundle::LoadFromFileAsync(Bundle("nothing"));
    ASSERT_TRUE(PumpUntil([&] { return missing->IsDone(); }));
    EXPECT_EQ(missing->Result(), nullptr);
    ASSERT_NE(missing->Error(), nullptr);
    try {
        // The stored exception is thrown again to reach its kind.
        std::rethrow_exception(missing->Error());
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), BundleErrorKind::Missing);
    }
}

// A test asset that notes how many bytes it was given, a thread flag passed in by the decoder, and
// how often it was told of an unload.
class PictureAsset : public Asset {
public:
    PictureAsset(const AssetData& data, bool onMain) : Asset(data), size(data.bytes.size()), decodedOnMain(onMain) {}
    std::size_t size;
    bool decodedOnMain;
    int unloads = 0;

protected:
    void OnUnload() override { ++unloads; }
};

TEST_F(BundleLoadTest, RegisteredDecodersRunOnTheThreadTheyAskFor)
{
    // No thread is named, so this decoder runs on the main thread, even for an asynchronous load.
    // The atlas decoder below asks for a worker.
    AssetDecoders::Register(AssetType::Texture, [](AssetData&& data) -> std::shared_ptr<Asset> {
        return std::make_shared<PictureAsset>(data, MainThread::IsMainThread());
    });
    AssetDecoders::Register(
        AssetType::SpriteAtlas,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            return std::make_shared<PictureAsset>(data, MainThread::IsMainThread());
        },
        DecodeThread::Worker);

    auto bundle = AssetBundle::Open(Bundle("tex-ui"));
    Task<AssetList> task = bundle->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    AssetList all = task.Result();
    // The bundle's order is SeatAtlas, UIAtlas, card0, sheet, so 1 is an atlas and 2 a texture.
    auto atlas = std::dynamic_pointer_cast<PictureAsset>(all.at(1));
    auto card = std::dynamic_pointer_cast<PictureAsset>(all.at(2));
    ASSERT_TRUE(atlas && card);
    EXPECT_FALSE(atlas->decodedOnMain);
    EXPECT_TRUE(card->decodedOnMain);
    EXPECT_GT(card->size, 8u);

    // Unloading with its objects tells every handed-out asset once; the memory stays valid.
    bundle->Unload(true);
    // The second unload must change nothing: the count of unloads stays 1.
    bundle->Unload(true);
    EXPECT_TRUE(card->IsUnloaded());
    EXPECT_EQ(card->unloads, 1);
    // The test's shared pointer keeps the object alive, so its name can still be read after the
    // unload.
    EXPECT_EQ(card->Name(), "card0");
    try {
        bundle->ReadBytes("card0", AssetType::Texture);
        FAIL() << "read after unload";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), BundleErrorKind::Unloaded);
    }
}

TEST_F(BundleLoadTest, ADecoderThatRefusesGivesAnErrorNamingTheAsset)
{
    // The decoder throws an ordinary exception. The load wraps it in a BundleError that adds the
    // bundle and asset and keeps the original text.
    AssetDecoders::Register(AssetType::Text,
                            [](AssetData&&) -> std::shared_ptr<Asset> { throw std::runtime_error("bad picture"); });
    auto base = AssetBundle::Open(Bundle("base"));
    try {
        base->LoadAsset("palette", AssetType::Text);
        FAIL() << "no error";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), BundleErrorKind::DecodeFailed);
        EXPECT_THAT(e.what(), HasSubstr("bundle \"base\", asset \"palette\""));
        EXPECT_THAT(e.what(), HasSubstr("bad picture"));
    }
    Task<AssetList> task = base->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    // An asynchronous load keeps the error in the task: pumping does not throw, only asking for
    // the result does.
    EXPECT_THROW(task.Result(), BundleError);
}

// Pictures decode side by side; a load still fails with the first refused asset in the bundle's order.
TEST_F(BundleLoadTest, ParallelDecodingReportsTheFirstRefusedAssetInOrder)
{
    // Both textures are refused on workers that may finish in either order. card0 comes before
    // sheet in the bundle, so it must be the one reported.
    AssetDecoders::Register(
        AssetType::Texture, [](AssetData&& data) -> std::shared_ptr<Asset> { throw std::runtime_error(data.name); },
        DecodeThread::Worker);
    auto bundle = AssetBundle::Open(Bundle("tex-ui"));
    Task<AssetList> task = bundle->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_THAT(DecodeFailure(task), HasSubstr("asset \"card0\""));
}

// A main-thread decoder's preparing step runs on a loading thread for an asynchronous load and inline for a
// synchronous one; a step that throws leaves the decoder to meet the fault and report it with the asset.
TEST_F(BundleLoadTest, PreparingStepsRunOffTheMainThreadAndTheirFaultsReachTheDecoder)
{
    // The flag defaults to true, so a false seen later was really set by the preparing step.
    struct Prepared {
        bool onMain = true;
    };
    AssetDecoders::Register(
        AssetType::Text,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            // The pointer form of any_cast gives null when nothing was prepared, where the
            // reference form would throw an exception of its own.
            const auto* prepared = std::any_cast<Prepared>(&data.prepared);
            if (!prepared) throw std::runtime_error("unprepared");
            // Here the asset's flag carries the thread of the preparing step, not that of the
            // decoder.
            return std::make_shared<PictureAsset>(data, prepared->onMain);
        },
        DecodeThread::Main, [](AssetData& data) { data.prepared = Prepared{MainThread::IsMainThread()}; });

    auto base = AssetBundle::Open(Bundle("base"));
    Task<AssetList> task = base->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    auto async = std::dynamic_pointer_cast<PictureAsset>(task.Result().at(0));
    ASSERT_NE(async, nullptr);
    EXPECT_FALSE(async->decodedOnMain) << "prepared on a loading thread";
    // The decoded asset would otherwise be shared by the next open, and the synchronous load would
    // not prepare anything.
    base->Unload(true);

    auto again = AssetBundle::Open(Bundle("base"));
    auto sync = std::dynamic_pointer_cast<PictureAsset>(again->LoadAsset("palette", AssetType::Text));
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->decodedOnMain) << "prepared inline";
    again->Unload(true);

    // This decoder does not throw on its own, so the "cannot read it" expected below can only come
    // from the preparing step.
    AssetDecoders::Register(
        AssetType::Text,
        [](AssetData&& data) -> std::shared_ptr<Asset> { return std::make_shared<TextAsset>(std::move(data)); },
        DecodeThread::Main, [](AssetData&) { throw std::runtime_error("cannot read it"); });
    auto third = AssetBundle::Open(Bundle("base"));
    Task<AssetList> failing = third->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return failing.IsCompleted(); }));
    EXPECT_THAT(DecodeFailure(failing), AllOf(HasSubstr("asset \"palette\""), HasSubstr("cannot read it")));
}

TEST_F(BundleLoadTest, TemplatesBecomeObjectTemplatesOnceTheirDecoderIsRegistered)
{
    RegisterTemplateDecoder();
    auto prefab = AssetBundle::Open(Bundle("prefab"));
    Task<AssetList> task = prefab->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    auto main = std::dynamic_pointer_cast<ObjectTemplate>(task.Result().at(0));
    ASSERT_NE(main, nullptr);
    // The root's name comes from the template's JSON and the asset's name from the bundle. They
    // are equal here but independent of each other.
    EXPECT_EQ(main->Root().name, "MainUI");
    EXPECT_EQ(main->Name(), "MainUI");
    EXPECT_EQ(main->BundleName(), "prefab");
    EXPECT_EQ(main->Type(), AssetType::Template);
}

// Templates are checked on the loading threads, each in a world of its own: a bad one still fails the load with
// its name and the cause, and the world the game runs in stays the current one.
TEST_F(BundleLoadTest, TemplatesCheckedOffTheMainThreadStillRefuseABadOneByName)
{
    RegisterTemplateDecoder();
    // Making a world makes it the current one, which the checks below compare against.
    World world;
    pondtest::TempDir dir;
    // Writes a bundle of the given templates into this test's own directory and opens it. The
    // entry path is built from the name, so names must differ within one bundle.
    auto write = [&](const std::string& bundle, const std::vector<std::pair<std::string, std::string>>& templates) {
        BundleWriter writer(bundle);
        for (const auto& [name, text] : templates)
            writer.AddText(name, AssetType::Template, "assets/" + name + ".template.json", text);
        writer.Write(dir.Path() / bundle);
        return AssetBundle::Open(dir.Path() / bundle);
    };
    auto load = [](const std::shared_ptr<AssetBundle>& bundle) {
        Task<AssetList> task = bundle->LoadAllAssetsTask();
        // EXPECT and not ASSERT, because a lambda that returns a value cannot use the ASSERT
        // forms.
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
        return task;
    };
    const std::string good = R"({"name": "good", "children": [{"name": "a"}, {"name": "b", "active": false}]})";

    // The opened bundle is a temporary, but it lives to the end of this statement, and load pumps
    // until the task is complete.
    Task<AssetList> loaded = load(write("fine", {{"one", good}, {"two", good}}));
    auto one = std::dynamic_pointer_cast<ObjectTemplate>(loaded.Result().at(0));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Root().children.size(), 2u);
    EXPECT_EQ(World::Current(), &world);

    Task<AssetList> refused =
        load(write("broken", {{"one", good}, {"bad", R"({"name": "bad", "components": [{"type": "NoSuchPart"}]})"}}));
    // The good template beside it does not hide the fault: the message names the bad one and its
    // unknown component.
    EXPECT_THAT(DecodeFailure(refused),
                AllOf(HasSubstr("asset \"bad\""), HasSubstr("unknown component \"NoSuchPart\"")));
    EXPECT_EQ(World::Current(), &world);
}

}  // namespace

TEST(ManifestParseTest, DeepNestingIsRefusedAsABadManifest)
{
    // The asset data is filled by hand, so the parser is reached without a bundle file.
    AssetData data;
    data.bundle = "AssetBundle";
    data.name = "AssetBundleManifest";
    data.type = AssetType::Manifest;
    // The brackets are balanced, so depth is the only fault: 5000 levels against a limit of 128.
    const std::string text = R"({"bundles": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    for (char c : text) data.bytes.push_back(static_cast<std::byte>(c));
    try {
        AssetBundleManifest::Parse(data);
        ADD_FAILURE() << "accepted";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), BundleErrorKind::DecodeFailed);
        EXPECT_NE(std::string(e.what()).find("bad manifest: nested deeper than 128 levels"), std::string::npos)
            << e.what();
    }
}

namespace {

// Counting decoders, for what a prefetch decodes and when.
std::atomic<int> atlasesMade{0}, texturesMade{0}, textsRefused{0};

}  // namespace

// A prefetched bundle is what its first open gives, with the chosen types decoded already (once) and the others
// left for the load.
TEST_F(BundleLoadTest, APrefetchedBundleIsTakenByItsOpenWithTheChosenTypesMade)
{
    // The counters are shared by the whole program, so they are reset before use.
    atlasesMade = texturesMade = 0;
    AssetDecoders::Register(
        AssetType::SpriteAtlas,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            ++atlasesMade;
            return std::make_shared<TextAsset>(std::move(data));
        },
        DecodeThread::Worker);
    AssetDecoders::Register(
        AssetType::Texture,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            ++texturesMade;
            return std::make_shared<BinaryAsset>(std::move(data));
        },
        DecodeThread::Worker);
    // The decoders above must already be registered, as the prefetch uses them ahead of the open.
    // It returns no handle; the next open of the same file takes up its work.
    AssetBundle::Prefetch(Bundle("tex-ui"), {AssetType::SpriteAtlas});
    Task<std::shared_ptr<AssetBundle>> open = AssetBundle::OpenAsync(Bundle("tex-ui"));
    ASSERT_TRUE(PumpUntil([&] { return open.IsCompleted(); }));
    std::shared_ptr<AssetBundle> ui = open.Result();
    // Both atlases, SeatAtlas and UIAtlas, are made by the time the open completes, and no texture
    // is.
    EXPECT_EQ(atlasesMade, 2);
    EXPECT_EQ(texturesMade, 0);
    Task<AssetList> all = ui->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return all.IsCompleted(); }));
    ASSERT_EQ(all.Result().size(), 4u);
    EXPECT_EQ(all.Result()[1]->Name(), "UIAtlas");
    EXPECT_EQ(all.Result()[1]->BundleName(), "tex-ui");
    // The load takes the two atlases made ahead, so their count stays at 2, and decodes only the
    // two textures. The order of the result is still the bundle's.
    EXPECT_EQ(atlasesMade, 2);
    EXPECT_EQ(texturesMade, 2);
    EXPECT_EQ(AssetBundle::FindLoadedNamed("tex-ui"), ui);
}

// What a prefetch could not do, the open and the load do, and report as they would have.
TEST_F(BundleLoadTest, APrefetchLeavesItsFailuresToTheOpenAndTheLoad)
{
    // The prefetch of a missing file reports nothing itself; the open meets the fault and throws
    // as usual.
    AssetBundle::Prefetch(Bundle("nothing"), {AssetType::Text});
    try {
        AssetBundle::Open(Bundle("nothing"));
        FAIL() << "no error";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), BundleErrorKind::Missing);
    }

    textsRefused = 0;
    AssetDecoders::Register(
        AssetType::Text,
        [](AssetData&&) -> std::shared_ptr<Asset> {
            ++textsRefused;
            throw std::runtime_error("bad text");
        },
        DecodeThread::Worker);
    AssetBundle::Prefetch(Bundle("base"), {AssetType::Text});
    // Opening succeeds even though the text was refused ahead; the refusal belongs to the load.
    auto base = AssetBundle::Open(Bundle("base"));
    Task<AssetList> task = base->LoadAllAssetsTask();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_THAT(DecodeFailure(task), AllOf(HasSubstr("asset \"palette\""), HasSubstr("bad text")));
    EXPECT_EQ(textsRefused, 2);  // ahead, and again in the load

    // A prefetch nothing took is dropped: the file opens as usual afterwards.
    base->Unload(true);
    AssetDecoders::Unregister(AssetType::Text);
    AssetBundle::Prefetch(Bundle("base"), {AssetType::Text});
    // Discards the prefetch before any open has asked for it.
    AssetBundle::DropPrefetched();
    EXPECT_EQ(AssetBundle::Open(Bundle("base"))->ReadText("palette", AssetType::Text), "blue red");
}
