/*
 * Builds the message of a bundle exception and gives the kinds their printable names. The message
 * is composed once, at construction, and does not include the kind; the parts are also kept as
 * fields.
 */
#include "engine/assets/BundleError.h"

namespace engine {
namespace {

// Bundle "ui" with no asset, path "p" and detail "gone" gives: bundle "ui" (p): gone. With the
// detail alone there is no colon in front.
std::string Compose(const std::string& bundle, const std::string& asset, const std::string& path,
                    const std::string& detail)
{
    std::string text;
    if (!bundle.empty()) text += "bundle \"" + bundle + "\"";
    if (!asset.empty()) text += (text.empty() ? "" : ", ") + std::string("asset \"") + asset + "\"";
    if (!path.empty()) text += (text.empty() ? "" : " ") + std::string("(") + path + ")";
    if (!text.empty()) text += ": ";
    return text + detail;
}

}  // namespace

std::string_view BundleErrorKindName(BundleErrorKind kind)
{
    switch (kind) {
        case BundleErrorKind::BadName:
            return "bad name";
        case BundleErrorKind::Missing:
            return "missing";
        case BundleErrorKind::Truncated:
            return "truncated";
        case BundleErrorKind::NotZip:
            return "not a zip";
        case BundleErrorKind::MissingIndex:
            return "missing index";
        case BundleErrorKind::BadIndex:
            return "bad index";
        case BundleErrorKind::MissingAsset:
            return "missing asset";
        case BundleErrorKind::WrongType:
            return "wrong type";
        case BundleErrorKind::ReadFailed:
            return "read failed";
        case BundleErrorKind::DecodeFailed:
            return "decode failed";
        case BundleErrorKind::BadContent:
            return "bad content";
        case BundleErrorKind::Unloaded:
            return "unloaded";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

// The base class is initialised before the members, so Compose reads the strings before they are
// moved from.
BundleError::BundleError(BundleErrorKind kind, std::string bundle, std::string asset, std::string path,
                         std::string detail)
    : std::runtime_error(Compose(bundle, asset, path, detail)),
      kind_(kind),
      bundle_(std::move(bundle)),
      asset_(std::move(asset)),
      path_(std::move(path)),
      detail_(std::move(detail))
{
}

}  // namespace engine
