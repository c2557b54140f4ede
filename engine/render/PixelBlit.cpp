#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine::gfx {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define POND_WIDE_PIXELS 1
// Eight pixels a step where the processor has 256-bit integer vectors (asked once), with the very arithmetic of the
// four-pixel body below; the narrower bodies finish a row's tail.
bool WideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// round(t / 255) and floor(t / 255) for t in [0, 255 * 255] as a high multiply: (t * 0x8081) >> 23 is floor(t / 255)
// for every t below 2^16, the same values as Div255 and Trunc255 below in fewer steps.
__attribute__((target("avx2"))) inline __m256i Trunc255Wide(__m256i t)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i Div255Wide(__m256i t)
{
    return Trunc255Wide(_mm256_add_epi16(t, _mm256_set1_epi16(127)));
}

// Source-over (tinted first) of sixteen widened channels, as Row's `two` does eight.
template <bool kTinted, bool kBlend>
__attribute__((target("avx2"))) inline __m256i TwoWide(__m256i src, __m256i dst, __m256i tints)
{
    if constexpr (kTinted) src = Div255Wide(_mm256_mullo_epi16(src, tints));
    if constexpr (!kBlend) {
        (void)dst;
        return src;
    } else {
        const __m256i full = _mm256_set1_epi16(255);
        const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
        const __m256i a =
            _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        src = _mm256_or_si256(src, _mm256_and_si256(alphaLanes, full));
        const __m256i t =
            _mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a)));
        return Div255Wide(t);
    }
}

// The n pixels as Row does them, eight a step and the last few under a mask (skeleton parts and the edges of copies
// in parts are short rows, whose tails would otherwise go a pixel at a time); returns how many it did (all).
template <bool kTinted, bool kBlend>
__attribute__((target("avx2"))) int RowWide(const std::uint8_t* s, std::uint8_t* d, int n, Tint tint)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tints = _mm256_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a,
                                           tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
        if constexpr (kBlend) {
            const __m256i alpha = _mm256_and_si256(sv, alphaBytes);
            const unsigned opaque = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alpha, alphaBytes)));
            const unsigned clear = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(alpha, zero)));
            if (clear == 0xFFFFFFFFu) continue;
            if (!kTinted && (opaque & 0x88888888u) == 0x88888888u) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), sv);
                continue;
            }
        }
        const __m256i dv = kBlend ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4)) : zero;
        // Unpacking works within each 128-bit half, and packing puts the halves back in order.
        const __m256i lo =
            TwoWide<kTinted, kBlend>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), tints);
        const __m256i hi =
            TwoWide<kTinted, kBlend>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), tints);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), _mm256_packus_epi16(lo, hi));
    }
    if (i < n) {
        // Masked-off lanes are neither read nor written; what is made of them is dropped.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
        const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i * 4), mask);
        const __m256i dv = kBlend ? _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i * 4), mask) : zero;
        const __m256i lo =
            TwoWide<kTinted, kBlend>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), tints);
        const __m256i hi =
            TwoWide<kTinted, kBlend>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), tints);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i * 4), mask, _mm256_packus_epi16(lo, hi));
        i = n;
    }
    return i;
}

// The lanes' 64-bit masks as 32-bit ones, four and four.
__attribute__((target("avx2"))) inline __m256i NarrowMasks(__m256d low, __m256d high)
{
    const __m256i pick = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m128i a = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(low), pick));
    const __m128i b = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(high), pick));
    return _mm256_set_m128i(b, a);
}

// Whether each of the eight values (four and four) lies in [0, 1), as 32-bit lane masks.
__attribute__((target("avx2"))) inline __m256i InUnit(__m256d low, __m256d high)
{
    const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1);
    return NarrowMasks(_mm256_and_pd(_mm256_cmp_pd(low, zero, _CMP_GE_OQ), _mm256_cmp_pd(low, one, _CMP_LT_OQ)),
                       _mm256_and_pd(_mm256_cmp_pd(high, zero, _CMP_GE_OQ), _mm256_cmp_pd(high, one, _CMP_LT_OQ)));
}

// clamp(int(origin + float(x) * step), lo, hi) of the eight values, as the scalar walk computes it.
__attribute__((target("avx2"))) inline __m256i TexelOf(__m256d low, __m256d high, float origin, float step, int lo,
                                                       int hi)
{
    const __m256 x = _mm256_set_m128(_mm256_cvtpd_ps(high), _mm256_cvtpd_ps(low));
    const __m256i at =
        _mm256_cvttps_epi32(_mm256_add_ps(_mm256_set1_ps(origin), _mm256_mul_ps(x, _mm256_set1_ps(step))));
    return _mm256_min_epi32(_mm256_max_epi32(at, _mm256_set1_epi32(lo)), _mm256_set1_epi32(hi));
}

// Widens [first, last] over the lanes kept of the eight texels from pixel `at` that are not wholly clear.
__attribute__((target("avx2"))) inline void WidenSpan(__m256i texels, int at, unsigned kept, int& first, int& last)
{
    const __m256i alpha = _mm256_srli_epi32(texels, 24);  // RGBA32 on a little-endian processor
    const auto clear = static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256()))));
    const unsigned seen = ~clear & kept;
    if (!seen) return;
    if (first < 0) first = at + __builtin_ctz(seen);
    last = at + 31 - __builtin_clz(seen);
}

// GatherRow eight texels a step, the last few under a mask, widening [first, last] over the texels not clear;
// returns n.
__attribute__((target("avx2"))) int GatherWide(const TexelWalk& w, double s, double sdx, double t, double tdx, int n,
                                               std::uint32_t* out, int& first, int& last)
{
    const __m256i zero = _mm256_setzero_si256();
    // Each lane's s + k * sdx (k its pixel) as the narrow walk computes it, to the same bits.
    const __m256d low = _mm256_setr_pd(0, 1, 2, 3), high = _mm256_setr_pd(4, 5, 6, 7);
    const __m256d s0 = _mm256_set1_pd(s), sStep = _mm256_set1_pd(sdx), t0 = _mm256_set1_pd(t),
                  tStep = _mm256_set1_pd(tdx);
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(w.pitch / 4));
    const auto* base = reinterpret_cast<const int*>(w.texels);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i < n; i += 8) {
        const __m256d at = _mm256_set1_pd(i), kLow = _mm256_add_pd(at, low), kHigh = _mm256_add_pd(at, high);
        const __m256d sLow = _mm256_add_pd(s0, _mm256_mul_pd(kLow, sStep)),
                      sHigh = _mm256_add_pd(s0, _mm256_mul_pd(kHigh, sStep));
        const __m256d tLow = _mm256_add_pd(t0, _mm256_mul_pd(kLow, tStep)),
                      tHigh = _mm256_add_pd(t0, _mm256_mul_pd(kHigh, tStep));
        const __m256i inside = _mm256_and_si256(InUnit(sLow, sHigh), InUnit(tLow, tHigh));
        const __m256i tx = TexelOf(sLow, sHigh, w.u0, w.du, w.tx0, w.tx1);
        const __m256i ty = TexelOf(tLow, tHigh, w.v0, w.dv, w.ty0, w.ty1);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(ty, pitch), tx);
        if (i + 8 <= n) {
            const __m256i texels = _mm256_mask_i32gather_epi32(zero, base, index, inside, 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), texels);
            WidenSpan(texels, i, 0xFFu, first, last);
            continue;
        }
        // The last few under a mask: no texel is read and no pixel written beyond the row.
        const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        const __m256i texels = _mm256_mask_i32gather_epi32(zero, base, index, _mm256_and_si256(inside, kept), 4);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), kept, texels);
        WidenSpan(texels, i, (1u << (n - i)) - 1, first, last);
    }
    return n;
}

// The blended fill of Trunc255's arithmetic on the first multiple of eight of n pixels; returns how many.
__attribute__((target("avx2"))) int FillWide(std::uint8_t* d, int n, unsigned keep, const unsigned add[4])
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keeps = _mm256_set1_epi16(static_cast<short>(keep));
    const auto a0 = static_cast<short>(add[0]), a1 = static_cast<short>(add[1]), a2 = static_cast<short>(add[2]),
               a3 = static_cast<short>(add[3]);
    const __m256i adds = _mm256_set_epi16(a3, a2, a1, a0, a3, a2, a1, a0, a3, a2, a1, a0, a3, a2, a1, a0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + i * 4);
        const __m256i v = _mm256_loadu_si256(at);
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), keeps);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), keeps);
        lo = _mm256_add_epi16(Trunc255Wide(lo), adds);
        hi = _mm256_add_epi16(Trunc255Wide(hi), adds);
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// Whether the eight-pixel bodies are used (tests compare them with the narrower ones on the same pixels).
bool wideAllowed = true;

// round(t / 255) for t in [0, 255 * 255].
inline unsigned Div255(unsigned t)
{
    t += 128;
    return (t + (t >> 8)) >> 8;
}

template <bool kTinted, bool kBlend>
void Row(const std::uint8_t* s, std::uint8_t* d, int n, Tint tint)
{
    int i = 0;
#if defined(POND_WIDE_PIXELS)
    if (wideAllowed && WideVectors()) i = RowWide<kTinted, kBlend>(s, d, n, tint);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i full = _mm_set1_epi16(255);
    // Lanes 3 and 7 of eight 16-bit channels (two pixels) are the alphas.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i tints = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    auto div255 = [&](__m128i t) {
        t = _mm_add_epi16(t, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Two pixels' channels, widened.
    auto two = [&](__m128i src, __m128i dst) {
        if constexpr (kTinted) src = div255(_mm_mullo_epi16(src, tints));
        if constexpr (!kBlend) {
            (void)dst;
            return src;
        } else {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            // The alpha lane blends 255 over the destination's alpha: a + d.a * (255 - a) / 255.
            src = _mm_or_si128(src, _mm_and_si128(alphaLanes, full));
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a)));
            return div255(t);
        }
    };
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        if constexpr (kBlend) {
            // Four clear texels leave the pixels as they are; four opaque untinted ones replace them.
            const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sv, alphaBytes), alphaBytes));
            const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sv, alphaBytes), zero));
            if (clear == 0xFFFF) continue;
            if (!kTinted && (alphas & 0x8888) == 0x8888) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), sv);
                continue;
            }
        }
        const __m128i dv = kBlend ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4)) : zero;
        const __m128i lo = two(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint8_t* p = s + i * 4;
        std::uint8_t* q = d + i * 4;
        unsigned r = p[0], g = p[1], b = p[2], a = p[3];
        if constexpr (kTinted) {
            r = Div255(r * tint.r), g = Div255(g * tint.g), b = Div255(b * tint.b), a = Div255(a * tint.a);
        }
        if constexpr (kBlend) {
            const unsigned keep = 255 - a;
            r = Div255(r * a + q[0] * keep), g = Div255(g * a + q[1] * keep), b = Div255(b * a + q[2] * keep);
            a = Div255(255 * a + q[3] * keep);
        }
        q[0] = static_cast<std::uint8_t>(r), q[1] = static_cast<std::uint8_t>(g), q[2] = static_cast<std::uint8_t>(b),
        q[3] = static_cast<std::uint8_t>(a);
    }
}

// floor(t / 255) for t in [0, 255 * 255].
inline unsigned Trunc255(unsigned t) { return (t + 1 + (t >> 8)) >> 8; }

}  // namespace

bool UseWidePixelBodies(bool allowed)
{
    wideAllowed = allowed;
#if defined(POND_WIDE_PIXELS)
    return WideVectors();
#else
    return false;
#endif
}

void BlendRow(const std::uint8_t* src, std::uint8_t* dst, int n, Tint tint)
{
    if (n <= 0) return;
    if (tint.IsWhite())
        Row<false, true>(src, dst, n, tint);
    else
        Row<true, true>(src, dst, n, tint);
}

std::pair<int, int> GatherRow(const TexelWalk& w, double s, double sdx, double t, double tdx, int n, std::uint32_t* out)
{
    int i = 0, first = -1, last = -1;
#if defined(POND_WIDE_PIXELS)
    if (n > 0 && wideAllowed && WideVectors()) i = GatherWide(w, s, sdx, t, tdx, n, out, first, last);
#endif
    for (; i < n; ++i) {
        const double si = s + i * sdx, ti = t + i * tdx;
        if (si < 0 || si >= 1 || ti < 0 || ti >= 1) {
            out[i] = 0;
            continue;
        }
        const int tx = std::clamp(static_cast<int>(w.u0 + static_cast<float>(si) * w.du), w.tx0, w.tx1);
        const int ty = std::clamp(static_cast<int>(w.v0 + static_cast<float>(ti) * w.dv), w.ty0, w.ty1);
        std::memcpy(out + i, w.texels + static_cast<std::ptrdiff_t>(ty) * w.pitch + tx * 4, 4);
        if (reinterpret_cast<const std::uint8_t*>(out + i)[3] == 0) continue;  // RGBA32: alpha is the last byte
        if (first < 0) first = i;
        last = i;
    }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

void SetPixels(const PixelBlock& dst, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (!dst.pixels || dst.w <= 0) return;
    const std::uint8_t bytes[4] = {r, g, b, 255};  // RGBA32 is in byte order
    std::uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    for (int row = 0; row < dst.h; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst.pixels + static_cast<std::ptrdiff_t>(row) * dst.pitch);
        std::fill_n(d, dst.w, pixel);
    }
}

void BlendFill(const PixelBlock& dst, int x, int y, int w, int h, Tint color)
{
    if (!dst.pixels) return;
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    w = std::min(w, dst.w - x);
    h = std::min(h, dst.h - y);
    if (w <= 0 || h <= 0) return;
    if (color.a == 255) {
        // Opaque: the colour itself, as the renderer's unblended fill sets it, through the cache.
        SetPixels({dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + x * 4, dst.pitch, w, h}, color.r, color.g,
                  color.b);
        return;
    }
    const unsigned keep = 255u - color.a;
    const unsigned add[4] = {Trunc255(color.r * color.a), Trunc255(color.g * color.a), Trunc255(color.b * color.a),
                             color.a};
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i adds = _mm_set_epi16(
        static_cast<short>(add[3]), static_cast<short>(add[2]), static_cast<short>(add[1]), static_cast<short>(add[0]),
        static_cast<short>(add[3]), static_cast<short>(add[2]), static_cast<short>(add[1]), static_cast<short>(add[0]));
    auto two = [&](__m128i d) {
        __m128i t = _mm_mullo_epi16(d, keeps);
        t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(t, adds);
    };
#endif
    for (int row = 0; row < h; ++row) {
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y + row) * dst.pitch + x * 4;
        int i = 0;
#if defined(POND_WIDE_PIXELS)
        if (w >= 8 && wideAllowed && WideVectors()) i = FillWide(d, w, keep, add);
#endif
#if defined(__SSE2__)
        for (; i + 4 <= w; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(d + i * 4);
            const __m128i v = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero))));
        }
#endif
        for (; i < w; ++i)
            for (int c = 0; c < 4; ++c) {
                std::uint8_t& q = d[i * 4 + c];
                q = static_cast<std::uint8_t>(Trunc255(q * keep) + add[c]);
            }
    }
}

void BlitPixels(const PixelBlock& src, int sx, int sy, int w, int h, const PixelBlock& dst, int dx, int dy, Tint tint,
                bool blend)
{
    if (!src.pixels || !dst.pixels) return;
    // Clip the source rectangle to its block, then the destination to its own, moving both together.
    auto clip = [](int& from, int& to, int& length, int limit) {
        if (from < 0) to -= from, length += from, from = 0;
        length = std::min(length, limit - from);
    };
    clip(sx, dx, w, src.w);
    clip(sy, dy, h, src.h);
    clip(dx, sx, w, dst.w);
    clip(dy, sy, h, dst.h);
    if (w <= 0 || h <= 0) return;
    const bool tinted = !tint.IsWhite();
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = src.pixels + static_cast<std::ptrdiff_t>(sy + row) * src.pitch + sx * 4;
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(dy + row) * dst.pitch + dx * 4;
        if (!blend && !tinted)
            std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
        else if (!blend)
            Row<true, false>(s, d, w, tint);
        else if (tinted)
            Row<true, true>(s, d, w, tint);
        else
            Row<false, true>(s, d, w, tint);
    }
}

}  // namespace engine::gfx
