// Bundles edited or damaged after packing: the real program stops its start-up with one line naming the bundle,
// the asset and the cause, and status 1, instead of playing on wrongly.
#include <zstd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Writes `file` again with every asset as it was except those `edit` changes (it returns true for them).
void RewriteBundle(const fs::path& file, const std::function<bool(const engine::AssetEntry&, engine::Bytes&)>& edit)
{
    // Holds a full copy of each asset, because the writer below replaces the very file these are
    // read from.
    std::vector<std::pair<engine::AssetEntry, engine::Bytes>> items;
    std::string name;
    bool scenes = false;
    {
        auto bundle = engine::AssetBundle::Open(file);
        name = bundle->Name();
        scenes = bundle->IsStreamedSceneAssetBundle();
        for (const engine::AssetEntry& entry : bundle->Entries())
            items.emplace_back(entry, bundle->ReadBytes(entry.name, entry.type));
        // The name, the scene flag and all bytes are already copied out, so the bundle is let go
        // before `Write` puts a new file at the same path.
        bundle->Unload(false);
    }
    engine::BundleWriter writer(name, scenes);
    bool changed = false;
    for (auto& [entry, bytes] : items) {
        // `edit` stands left of `||` so that it runs for every asset; the other way round, the
        // first change would keep it from seeing the rest.
        changed = edit(entry, bytes) || changed;
        // Chosen by type alone, so a replaced picture is added with the same flag as the one it
        // stands in for.
        const bool stored = entry.type == engine::AssetType::Texture || entry.type == engine::AssetType::Font ||
            entry.type == engine::AssetType::AudioClip;
        writer.Add(entry.name, entry.type, entry.entry, std::move(bytes), !stored);
    }
    // Catches a case whose asset or text no longer occurs in the content. The assertion leaves
    // this function before `Write`, so the file then stays as it was.
    ASSERT_TRUE(changed) << "nothing to change in " << file;
    writer.Write(file);
}

// Built from pointer and length, so zero bytes inside an asset are kept.
std::string TextOf(const engine::Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

engine::Bytes ToBytes(const std::string& text)
{
    engine::Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

Json AsJson(const engine::Bytes& bytes) { return Json::parse(TextOf(bytes)); }

// Edits the JSON document of asset `asset`.
std::function<bool(const engine::AssetEntry&, engine::Bytes&)> EditJson(const std::string& asset,
                                                                       const std::function<void(Json&)>& edit)
{
    // Captures copies: the function is kept in `kDamages` long after the arguments it was made
    // from are gone.
    return [asset, edit](const engine::AssetEntry& entry, engine::Bytes& bytes) {
        if (entry.name != asset) return false;
        Json doc = AsJson(bytes);
        edit(doc);
        // The document is written out afresh, compact and with sorted keys, so the bytes differ
        // from the packed ones even outside the edit; the values there stay the same.
        bytes = ToBytes(doc.dump());
        return true;
    };
}

Json& ChildNamed(Json& node, const std::string& name)
{
    // A node without "children" gains a null one here, which loops zero times and so ends in the
    // throw. The result is a reference into the document, so changes made through it reach the
    // caller's copy.
    for (Json& c : node["children"])
        if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name);
}

// Replaces the first text `from` in the document's text with `to`.
std::function<bool(const engine::AssetEntry&, engine::Bytes&)> ReplaceText(const std::string& asset,
                                                                          const std::string& from,
                                                                          const std::string& to)
{
    return [=](const engine::AssetEntry& entry, engine::Bytes& bytes) {
        if (entry.name != asset) return false;
        std::string text = TextOf(bytes);
        const auto at = text.find(from);
        // Returning false leaves `changed` unset in RewriteBundle, so a text that is not found
        // fails the test instead of passing unnoticed.
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        bytes = ToBytes(text);
        return true;
    };
}

// A packed picture whose header says 16384 x 16384, with a real frame of that many bytes (all zero): a few dozen
// KiB in the bundle, 1 GiB decoded.
engine::Bytes HugePicture()
{
    const std::uint32_t side = 16384;
    // The length is given because the literal holds zero bytes; without it the string would end
    // after the \1.
    std::string out = std::string("PKPX\1\0\0\0", 8);
    // Width, then height, lowest byte first: 16384 is 0x4000, so each is written as 00 40 00 00.
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(side >> (8 * b)));
    // 16384 * 16384 * 4 bytes = 1,073,741,824, the 1024 MiB that the expected message names.
    const std::size_t total = static_cast<std::size_t>(side) * side * 4;
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, 1);
    // Set before the first compress call, so that the frame's own header states the decoded size;
    // zstd also reports an error if the frame ends with another total.
    ZSTD_CCtx_setPledgedSrcSize(cctx, total);
    // One MiB fed 1024 times, so the full picture never lies in memory here.
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    std::vector<std::uint8_t> buffer(ZSTD_CStreamOutSize());
    for (std::size_t done = 0; done < total; done += zeros.size()) {
        const bool last = done + zeros.size() >= total;
        ZSTD_inBuffer in{zeros.data(), zeros.size(), 0};
        size_t left = 0;
        // `in` keeps its position between rounds while the output buffer is reused. A middle block
        // is done once its input is consumed; the last goes on until zstd returns 0, meaning the
        // frame's end is flushed too.
        do {
            ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
            left = ZSTD_compressStream2(cctx, &o, &in, last ? ZSTD_e_end : ZSTD_e_continue);
            out.append(reinterpret_cast<const char*>(buffer.data()), o.pos);
        } while (last ? left != 0 : in.pos < in.size);
    }
    ZSTD_freeCCtx(cctx);
    return ToBytes(out);
}

struct Damage {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    const char* bundle;  // the bundle file changed
    std::function<bool(const engine::AssetEntry&, engine::Bytes&)> edit;
    std::vector<std::string> said;  // each in the "stopped: " line
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of `Damage`;
// failures then show the label instead of raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

class DamagedContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedContent, StopsStartUpWithTheBundleTheAssetAndTheCause)
{
    const Damage& d = GetParam();
    pondtest::TempDir dir;
    const fs::path assets = dir / "assets";
    // Each case damages its own copy, so the shared assets stay whole for the other tests.
    fs::copy(POND_E2E_ASSETS, assets, fs::copy_options::recursive);
    RewriteBundle(assets / "AssetBundle" / d.bundle, d.edit);
    auto r = pondtest::RunProgram(
        POND_PROGRAM,
        {"--headless", "--data-dir", (dir / "d").string(), "--assets", assets.string(), "--seconds", "20"}, 120);
    EXPECT_EQ(r.exitStatus, 1) << r.Describe();
    EXPECT_FALSE(r.Has("started ")) << r.Describe();
    const std::string stop = r.First("stopped: ");
    for (const std::string& text : d.said) EXPECT_NE(stop.find(text), std::string::npos) << text << "\n" << r.Describe();
}

const Damage kDamages[] = {
    {"SpriteNoAtlasHas", "prefab", ReplaceText("MainUI", "\"tex-ui:mainui/bar_back\"", "\"tex-ui:mainui/no-such\""),
     {"bundle \"prefab\"", "asset \"MainUI\"", "atlas \"tex-ui:mainui\" has no sprite \"no-such\""}},
    {"ManifestLeavesOutADependency", "AssetBundle",
     EditJson("AssetBundleManifest",
              [](Json& doc) {
                  // Only the manifest is changed and the prefab bundle stays intact, yet the
                  // message must name "prefab", whose reference no longer has a listed dependency.
                  for (Json& b : doc["bundles"])
                      if (b["name"] == "prefab") {
                          Json kept = Json::array();
                          for (const Json& dep : b["dependencies"])
                              if (dep != "spine-ui") kept.push_back(dep);
                          // Assigned after the loop, since replacing the array during it would
                          // invalidate the iteration.
                          b["dependencies"] = kept;
                      }
              }),
     {"bundle \"prefab\"", "in bundle \"spine-ui\", which bundle \"prefab\" does not depend on"}},
    {"SkeletonSpriteNoAtlasHas", "spine",
     ReplaceText("angler1_SkeletonData", "\"spine:characters/arm\"", "\"spine:characters/no-arm\""),
     {"bundle \"spine\"", "asset \"angler1_SkeletonData\"", "atlas \"spine:characters\" has no sprite \"no-arm\""}},
    {"SpriteOutsideItsSheet", "tex-ui",
     EditJson("mainui",
              [](Json& doc) {
                  // Moves every sprite, so it does not matter which one is checked first; the
                  // expected text names none.
                  for (auto& [name, sprite] : doc["sprites"].items()) sprite["rect"] = {4000, 4000, 64, 64};
              }),
     {"bundle \"tex-ui\"", "asset \"mainui\"", "lies outside texture"}},
    {"FarmWithoutItsWall", "prefab",
     EditJson("FishFarm1",
              [](Json& farm) {
                  Json& level = ChildNamed(ChildNamed(farm, "Water"), "Level0");
                  Json kept = Json::array();
                  // `value` with a default lets children without a name through, and they are
                  // kept.
                  for (const Json& c : level["children"])
                      if (c.value("name", "") != "Wall") kept.push_back(c);
                  level["children"] = kept;
              }),
     {"bundle \"prefab\"", "asset \"FishFarm1\"", "\"Water/Level0/Wall\""}},
    {"FarmWithoutItsSeatRoads", "prefab",
     EditJson("FishFarm1",
              [](Json& farm) { ChildNamed(ChildNamed(farm, "FishingLines"), "Level0")["children"] = Json::array(); }),
     {"bundle \"prefab\"", "asset \"FishFarm1\"", "farm level 1 has 0 road(s)"}},
    {"PictureLargerThanAnyScreen", "tex-ui",
     [](const engine::AssetEntry& entry, engine::Bytes& bytes) {
         // The picture's name and type stay; only its bytes change, to sixteen times the 64 MiB
         // budget once decoded.
         if (entry.name != "button") return false;
         bytes = HugePicture();
         return true;
     },
     {"bundle \"tex-ui\"", "asset \"button\"", "would take 1024 MiB decoded", "over the budget of 64 MiB"}},
    // Sound content the checks let through that still cannot be made: the screen's failure ends start-up.
    {"ScreenThatCannotBeMade", "prefab",
     ReplaceText("MainUI", "\"tex-ui:mainui/bar_back\"", "\"font:DejaVuSans\""),
     {"screen \"MainUI\"", "\"font:DejaVuSans\" is a font"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedContent, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
