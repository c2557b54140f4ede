/*
 * Computes MD5 digests of byte spans, strings and streams. Each GetMD5 overload feeds its input to
 * a fresh local Md5, which gathers bytes into 64-byte blocks and mixes each full block into four
 * state words. HexDigest then pads the last block and prints the words, so calls share no mutable
 * state.
 */
#include "framework/MD5Helper.h"

#include <array>
#include <cstring>

namespace framework {
namespace {

// Holds one running digest: any number of Update calls, then a single HexDigest, which feeds its
// padding through the same state and so spoils it for further use.
class Md5 {
public:
    void Update(const unsigned char* data, std::size_t size)
    {
        length += size;
        // On return `filled` is below 64. With 60 bytes waiting and 10 arriving, 4 complete the
        // block, it is transformed, and the other 6 start the next one. A size of zero never
        // touches `data`.
        while (size > 0) {
            std::size_t take = std::min(size, std::size_t(64) - filled);
            std::memcpy(block.data() + filled, data, take);
            filled += take;
            data += take;
            size -= take;
            if (filled == 64) {
                Transform(block.data());
                filled = 0;
            }
        }
    }

    std::string HexDigest()
    {
        // Taken before padding, because the Update calls below also add to `length`.
        std::uint64_t bits = length * 8;
        unsigned char pad = 0x80;
        // For a 3-byte input the marker makes `filled` 4, then 52 zeros bring it to 56. For 60
        // bytes it makes 61, so the zeros first finish that block and then run to 56 in a new one.
        Update(&pad, 1);
        unsigned char zero = 0;
        while (filled != 56) Update(&zero, 1);
        unsigned char size[8];
        // Lowest byte first: 3 input bytes are 24 bits, stored as 24 followed by seven zeros.
        // These 8 bytes fill the block to 64, which triggers the last Transform.
        for (int i = 0; i < 8; ++i) size[i] = static_cast<unsigned char>(bits >> (8 * i));
        Update(size, 8);
        static const char* digits = "0123456789ABCDEF";
        std::string text;
        for (std::uint32_t word : state)
            for (int i = 0; i < 4; ++i) {
                // Each word is printed from its lowest byte up, so 0x67452301 would read
                // "01234567".
                unsigned byte = (word >> (8 * i)) & 0xff;
                text += digits[byte >> 4];
                text += digits[byte & 15];
            }
        return text;
    }

private:
    // `n` must lie between 1 and 31, since a shift by 32 is undefined; the table S stays within 4
    // to 23.
    static std::uint32_t Rotate(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

    void Transform(const unsigned char* chunk)
    {
        static constexpr std::uint32_t K[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        std::uint32_t m[16];
        // Built byte by byte, so neither the alignment of `chunk` nor the host's byte order
        // matters: 01 02 03 04 becomes 0x04030201. The casts come before the shifts to keep them
        // unsigned.
        for (int i = 0; i < 16; ++i)
            m[i] = std::uint32_t(chunk[4 * i]) | (std::uint32_t(chunk[4 * i + 1]) << 8) |
                (std::uint32_t(chunk[4 * i + 2]) << 16) | (std::uint32_t(chunk[4 * i + 3]) << 24);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            // Each group of 16 steps has its own mixing function and its own order of reading the
            // block: step 16 reads word 1, step 32 word 5, step 48 word 0.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old `d` is saved because it becomes the new `a`, while the old `a` is still
            // needed to work out `b`.
            std::uint32_t next = d;
            d = c;
            c = b;
            b = b + Rotate(a + f + K[i] + m[g], S[i]);
            a = next;
        }
        // Added to the earlier state rather than replacing it, so each block depends on those
        // before it; unsigned overflow wraps as intended.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
    }

    std::array<std::uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<unsigned char, 64> block{};
    std::size_t filled = 0;
    std::uint64_t length = 0;
};

}  // namespace

std::string MD5Helper::GetMD5(std::span<const std::byte> bytes)
{
    Md5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return md5.HexDigest();
}

std::string MD5Helper::GetMD5(std::string_view bytes)
{
    Md5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return md5.HexDigest();
}

std::string MD5Helper::GetMD5(std::istream& stream)
{
    Md5 md5;
    char buffer[4096];
    // A short last read fails the stream but still leaves a count. For 5000 bytes the reads give
    // 4096, then 904 with the stream failed, then 0, which ends the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        md5.Update(reinterpret_cast<const unsigned char*>(buffer), std::size_t(stream.gcount()));
    return md5.HexDigest();
}

}  // namespace framework
