#pragma once
// MD5 digests (RFC 1321) as 32 upper-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace framework {

struct MD5Helper {
    static std::string GetMD5(std::span<const std::byte> bytes);
    static std::string GetMD5(std::string_view bytes);
    // Reads the stream to its end.
    static std::string GetMD5(std::istream& stream);
};

}  // namespace framework
