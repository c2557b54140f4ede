#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace framework {

struct StringExtend {
    // The UTF-8 bytes of the text (our strings hold UTF-8 already).
    static std::vector<std::byte> ToByteArray(std::string_view str)
    {
        std::vector<std::byte> bytes(str.size());
        for (std::size_t i = 0; i < str.size(); ++i) bytes[i] = static_cast<std::byte>(str[i]);
        return bytes;
    }
};

}  // namespace framework
