// Every way a bundle file can be bad gives a BundleError of its kind naming the bundle, asset and path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/Log.h"
#include "tests/support/BundleFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A zip written directly, to make archives our writer never would.
void WriteRawZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int code = 0;
    // Creates the archive or replaces one already there.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : entries) {
        // The source refers to the text without copying it or taking ownership (the last 0), and
        // libzip reads it when the archive is closed. The entries must therefore live until
        // zip_close returns.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
    }
    // This is where the file is written. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(zip_close(archive), 0);
}

// Makes a bundle with one template and one blob of 4000 letters x. The open cases cut it short,
// and the read cases ask it for wrong things or damage the blob.
void WriteGoodBundle(const fs::path& file)
{
    BundleWriter writer("prefab");
    writer.AddText("MainUI", AssetType::Template, "assets/MainUI.template.json", "{\"name\": \"MainUI\"}");
    // Stored, so that damaging it below leaves the zip's structure alone.
    std::string payload(4000, 'x');
    Bytes bytes(payload.size());
    std::memcpy(bytes.data(), payload.data(), payload.size());
    // The final false keeps the blob uncompressed, so its run of x stands literally in the file,
    // where the damage step can search for it.
    writer.Add("Blob", AssetType::Texture, "assets/Blob.png", bytes, false);
    writer.Write(file);
}

// One row per way of failing to open: make leaves the bad file at the given path, and detail is
// text the message must contain. The label becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
struct OpenCase {
    const char* label;
    std::function<void(const fs::path& file)> make;
    BundleErrorKind kind;
    const char* detail;
};

class BundleOpenErrorTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(BundleOpenErrorTest, RefusesWithAClearError)
{
    const OpenCase& c = GetParam();
    pondtest::TempDir dir;
    fs::path file = dir.Path() / "prefab";
    // The path exists only if make creates it; the MissingFile row leaves it absent, and the
    // message must still name the bundle.
    c.make(file);
    try {
        AssetBundle::Open(file);
        // FAIL records the failure and returns; it is reached only when Open did not throw.
        FAIL() << "opened a bad bundle";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), c.kind) << e.what();
        EXPECT_EQ(e.Path(), file.string());
        EXPECT_THAT(e.what(), HasSubstr("bundle \"prefab\""));
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr(c.detail));
    }
    // The null-giving form logs the same reason.
    std::string logged;
    // Each message overwrites the last, so logged ends with the final one. The listener still
    // receives messages while the log is quiet.
    int id = Log::AddListener([&](LogType, const std::string& message, const std::string&) { logged = message; });
    Log::SetQuiet(true);
    // The same file again: this form must return null instead of letting the BundleError out.
    EXPECT_EQ(AssetBundle::LoadFromFile(file), nullptr);
    Log::SetQuiet(false);
    Log::RemoveListener(id);
    EXPECT_THAT(logged, HasSubstr(file.string()));
}

const OpenCase kOpenCases[] = {
    {"MissingFile", [](const fs::path&) {}, BundleErrorKind::Missing, "no bundle file"},
    {"Directory", [](const fs::path& f) { fs::create_directories(f); }, BundleErrorKind::Missing, "not a regular file"},
    {"EmptyFile", [](const fs::path& f) { pondtest::WriteText(f, ""); }, BundleErrorKind::Truncated, "empty"},
    {"TruncatedZip",
     [](const fs::path& f) {
         // A zip keeps its directory at the end, so the first half still begins like a zip but has
         // lost its list of entries. That is what separates this row from NotAZip.
         WriteGoodBundle(f);
         std::string bytes = pondtest::ReadText(f);
         pondtest::WriteText(f, bytes.substr(0, bytes.size() / 2));
     },
     BundleErrorKind::Truncated, "truncated"},
    {"NotAZip", [](const fs::path& f) { pondtest::WriteText(f, "{\"this is\": \"json\"}"); }, BundleErrorKind::NotZip,
     "not a zip archive"},
    {"MissingIndex",
     [](const fs::path& f) {
         // The archive itself is sound and only lacks the index.
         WriteRawZip(f, {{"assets/a.json", "{}"}});
     },
     BundleErrorKind::MissingIndex, "no \"index.json\""},
    {"IndexNotJson",
     [](const fs::path& f) {
         WriteRawZip(f, {{"index.json", "{oops"}});
     },
     BundleErrorKind::BadIndex, "not valid JSON"},
    {"IndexNestedTooDeep",
     [](const fs::path& f) {
         // The 5000 brackets are balanced, so the text is well-formed JSON and the depth limit of
         // 128 is the only reason to refuse it.
         WriteRawZip(f,
                     {{"index.json",
                       R"({"format": 1, "bundle": "prefab", "assets": )" + std::string(5000, '[') +
                           std::string(5000, ']') + "}"}});
     },
     BundleErrorKind::BadIndex, "nested deeper than 128 levels"},
    {"IndexOfAnotherFormat",
     [](const fs::path& f) {
         // The other indexes here use format 1; the message must point at the offending field.
         WriteRawZip(f, {{"index.json", R"({"format": 9, "bundle": "prefab", "assets": []})"}});
     },
     BundleErrorKind::BadIndex, "/format"},
    {"IndexNamesAMissingEntry",
     [](const fs::path& f) {
         // The index is well formed, but the archive holds no such entry. This must surface at
         // opening, with the asset's name, and not wait for the first read.
         WriteRawZip(f, {{"index.json", R"({"format": 1, "bundle": "prefab", "assets": [
             {"name": "MainUI", "type": "template", "entry": "assets/MainUI.template.json"}]})"}});
     },
     BundleErrorKind::BadIndex, "asset \"MainUI\""},
    {"IndexWithUnknownType",
     [](const fs::path& f) {
         // The entry named here does exist, being the index itself, so the type is the only thing
         // wrong.
         WriteRawZip(f, {{"index.json", R"({"format": 1, "bundle": "prefab", "assets": [
             {"name": "MainUI", "type": "scene", "entry": "index.json"}]})"}});
     },
     BundleErrorKind::BadIndex, "unknown type \"scene\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, BundleOpenErrorTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.label); });

// One row per failing request to a bundle that opens: the asset and type asked for, and the error
// expected. The kind also decides whether the file is damaged first.
struct ReadCase {
    const char* label;
    const char* asset;
    AssetType type;
    BundleErrorKind kind;
    const char* detail;
};

class BundleReadErrorTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BundleReadErrorTest, RefusesWithAClearError)
{
    const ReadCase& c = GetParam();
    pondtest::TempDir dir;
    fs::path file = dir.Path() / "prefab";
    WriteGoodBundle(file);
    if (c.kind == BundleErrorKind::ReadFailed) {
        // Damage the stored payload: the directory stays intact, the checksum does not match.
        std::string bytes = pondtest::ReadText(file);
        // A run of 100 x can only be the stored blob; changing a byte 50 places in stays well
        // inside its 4000 bytes and keeps the file's length.
        auto at = bytes.find(std::string(100, 'x'));
        ASSERT_NE(at, std::string::npos);
        bytes[at + 50] = 'y';
        pondtest::WriteText(file, bytes);
    }
    // Opening must succeed even on the damaged file: the fault shows only when the entry is read.
    auto bundle = AssetBundle::Open(file);
    try {
        bundle->ReadBytes(c.asset, c.type);
        FAIL() << "read a bad asset";
    } catch (const BundleError& e) {
        EXPECT_EQ(e.Kind(), c.kind) << e.what();
        EXPECT_THAT(e.what(), HasSubstr("bundle \"prefab\", asset \"" + std::string(c.asset) + "\""));
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr(c.detail));
    }
    // Loading must refuse as reading does, also after a read that has already failed.
    EXPECT_THROW(bundle->LoadAsset(c.asset, c.type), BundleError);
}

// "mainui" differs from the stored "MainUI" only in case, so this row also fixes that asset names
// are case-sensitive.
const ReadCase kReadCases[] = {
    {"WrongType", "MainUI", AssetType::Texture, BundleErrorKind::WrongType, "is a template, not a texture"},
    {"MissingAsset", "mainui", AssetType::Template, BundleErrorKind::MissingAsset, "no such asset"},
    {"DamagedEntry", "Blob", AssetType::Texture, BundleErrorKind::ReadFailed, "entry \"assets/Blob.png\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, BundleReadErrorTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(BundlePathTest, RefusesNamesThatLeaveTheFolder)
{
    EXPECT_EQ(AssetBundle::BundlePath("/a/AssetBundle", "prefab"), fs::path("/a/AssetBundle/prefab"));
    // A name must be a single plain folder entry: not empty, not a dot name, and without a slash
    // or a backslash. IsValidBundleName answers false, and BundlePath throws BadName for the same
    // names.
    for (const char* name : {"", ".", "..", "../prefab", "a/b", "a\\b"}) {
        EXPECT_FALSE(AssetBundle::IsValidBundleName(name)) << name;
        try {
            AssetBundle::BundlePath("/a/AssetBundle", name);
            FAIL() << name;
        } catch (const BundleError& e) {
            EXPECT_EQ(e.Kind(), BundleErrorKind::BadName);
        }
    }
}

TEST(BundleWriterTest, LastAssetOfANameWinsInTheReaderAndTheScenesFlagRoundTrips)
{
    pondtest::TempDir dir;
    // The second argument sets the scenes flag, read back at the end through
    // IsStreamedSceneAssetBundle.
    BundleWriter writer("twice", true);
    writer.AddText("same", AssetType::Text, "assets/1.txt", "first");
    writer.AddText("same", AssetType::Text, "assets/2.txt", "second");
    // Two assets may share a name but not an entry path. The refused call must leave the writer
    // usable, since it is written out next.
    EXPECT_THROW(writer.AddText("other", AssetType::Text, "assets/2.txt", "x"), std::invalid_argument);
    writer.Write(dir.Path() / "twice");
    auto bundle = AssetBundle::Open(dir.Path() / "twice");
    EXPECT_EQ(bundle->ReadText("same", AssetType::Text), "second");
    // The earlier asset is hidden from lookup by name but is still in the bundle, so loading
    // everything gives both.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 2u);
    EXPECT_TRUE(bundle->IsStreamedSceneAssetBundle());
}

}  // namespace
