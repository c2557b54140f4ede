#pragma once
// The one exception type of bundle reading: what went wrong, in which bundle, asset and file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

enum class BundleErrorKind {
    BadName,  // a bundle name that cannot be a file name ("", "/", "..")
    Missing,  // no file at the path
    Truncated,  // the file ends before the zip directory does
    NotZip,  // the file is not a zip archive at all
    MissingIndex,  // a zip without "index.json"
    BadIndex,  // an index that does not parse or names entries that are not there
    MissingAsset,  // no asset of that name in the bundle
    WrongType,  // the asset exists with another type
    ReadFailed,  // an entry that cannot be read or decompressed (damaged data, checksum)
    DecodeFailed,  // a registered decoder refused the asset
    BadContent,  // the assets decode but break a content rule (a sprite no atlas has, a missing dependency)
    Unloaded,  // the bundle was unloaded
};

std::string_view BundleErrorKindName(BundleErrorKind kind);

class BundleError : public std::runtime_error {
public:
    // `detail` is the reason; the message is "bundle \"B\", asset \"A\" (path P): detail" with the empty parts left out.
    BundleError(BundleErrorKind kind, std::string bundle, std::string asset, std::string path, std::string detail);

    BundleErrorKind Kind() const { return kind_; }
    const std::string& Bundle() const { return bundle_; }
    const std::string& AssetName() const { return asset_; }
    const std::string& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

private:
    BundleErrorKind kind_;
    std::string bundle_;
    std::string asset_;
    std::string path_;
    std::string detail_;
};

}  // namespace engine
