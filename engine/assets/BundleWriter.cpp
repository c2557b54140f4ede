/*
 * Gathers named payloads in memory and writes them out as one zip archive with a JSON index. Add
 * and AddText only check and queue items; nothing reaches the disk before Write, which builds the
 * index from the queue, hands it and the payloads to libzip and lets zip_close do the compressing
 * and writing. Write leaves the queue as it was, so it can be called again.
 */
#include "engine/assets/BundleWriter.h"

#include <zip.h>

#include <ctime>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"

namespace engine {
namespace {

// libzip stores local time (DOS format), so take the time whose local form is 2020-01-01 00:00:00:
// the same entry bytes in every time zone.
time_t FixedEntryTime()
{
    std::tm tm{};
    tm.tm_year = 2020 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 1;
    // Lets mktime work out whether daylight saving holds on that date; a fixed 0 would be an hour
    // off where January is summer time.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace

BundleWriter::BundleWriter(std::string bundleName, bool scenes) : bundle_(std::move(bundleName)), scenes_(scenes) {}

void BundleWriter::Add(std::string name, AssetType type, std::string entry, Bytes bytes, bool compress)
{
    if (entry.empty() || entry == AssetBundle::kIndexEntry)
        throw std::invalid_argument("bundle \"" + bundle_ + "\": invalid entry path \"" + entry + "\"");
    for (const Item& item : items_)
        if (item.entry == entry)
            throw std::invalid_argument("bundle \"" + bundle_ + "\": entry \"" + entry + "\" added twice");
    items_.push_back(Item{std::move(name), type, std::move(entry), std::move(bytes), compress});
}

void BundleWriter::AddText(std::string name, AssetType type, std::string entry, const std::string& text)
{
    Bytes bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
    Add(std::move(name), type, std::move(entry), std::move(bytes), true);
}

void BundleWriter::Write(const std::filesystem::path& file) const
{
    nlohmann::json assets = nlohmann::json::array();
    for (const Item& item : items_)
        assets.push_back({{"name", item.name}, {"type", AssetTypeName(item.type)}, {"entry", item.entry}});
    // Ordered, so the four keys keep the order given here; the asset objects above are plain json,
    // which sorts its keys: entry, name, type.
    nlohmann::ordered_json index;
    index["format"] = AssetBundle::kFormatVersion;
    index["bundle"] = bundle_;
    index["scenes"] = scenes_;
    index["assets"] = assets;
    const std::string indexText = index.dump(1) + "\n";

    const std::string path = file.string();
    auto fail = [&](const std::string& what) {
        return std::runtime_error("cannot write bundle \"" + bundle_ + "\" to " + path + ": " + what);
    };
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        // There is no archive to ask for its error, so the code goes through a zip_error_t; the
        // text is copied before zip_error_fini releases it.
        zip_error_init_with_code(&error, code);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw fail(text);
    }
    const time_t when = FixedEntryTime();
    auto add = [&](const std::string& entry, const void* data, std::size_t size, bool compress) {
        // The final 0 keeps ownership here: libzip does not copy the buffer and reads it at
        // zip_close, so indexText and items_ must stay untouched until then.
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        if (!source) return false;
        zip_int64_t at = zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (at < 0) {
            // zip_file_add takes the source over only on success.
            zip_source_free(source);
            return false;
        }
        auto index = static_cast<zip_uint64_t>(at);
        return zip_file_set_mtime(archive, index, when, 0) == 0 &&
            zip_set_file_compression(archive, index, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0 &&
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, 0100644u << 16) == 0;
    };
    bool ok = add(AssetBundle::kIndexEntry, indexText.data(), indexText.size(), true);
    for (const Item& item : items_) {
        if (!ok) break;
        ok = add(item.entry, item.bytes.data(), item.bytes.size(), item.compress);
    }
    if (!ok) {
        std::string text = zip_strerror(archive);
        zip_discard(archive);
        throw fail(text);
    }
    if (zip_close(archive) != 0) {
        std::string text = zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw fail(text);
    }
}

}  // namespace engine
