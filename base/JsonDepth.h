#pragma once
// Nesting limit for JSON documents from content and outside input. Readers
// walk documents recursively (and copying a parsed document recurses too), so
// a deep document is refused before it is parsed or copied: a few hundred
// bytes of brackets would otherwise overflow the stack. The model's configuration
// reader and every engine reader keep one limit.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace base {

// Far above any real document (content nests 10 levels or fewer).
inline constexpr std::size_t kMaxJsonDepth = 128;

// Empty when the arrays and objects of `text` nest at most `limit` deep,
// otherwise the reason ("nested deeper than 128 levels"). Only brackets
// outside strings count; malformed text is left to the parser.
inline std::string JsonDepthProblem(std::string_view text, std::size_t limit = kMaxJsonDepth);

// The same for a document already parsed; never recurses past `limit`.
inline std::string JsonDocumentDepthProblem(const nlohmann::json& document, std::size_t limit = kMaxJsonDepth);

// ---- implementation (header only) ----

namespace jsondepth_detail {

inline std::string TooDeep(std::size_t limit) { return "nested deeper than " + std::to_string(limit) + " levels"; }

inline bool Deeper(const nlohmann::json& j, std::size_t remaining)
{
    if (!j.is_structured()) return false;
    if (remaining == 0) return true;
    for (const auto& child : j)
        if (Deeper(child, remaining - 1)) return true;
    return false;
}

}  // namespace jsondepth_detail

inline std::string JsonDepthProblem(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) return jsondepth_detail::TooDeep(limit);
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

inline std::string JsonDocumentDepthProblem(const nlohmann::json& document, std::size_t limit)
{
    return jsondepth_detail::Deeper(document, limit) ? jsondepth_detail::TooDeep(limit) : std::string();
}

}  // namespace base
