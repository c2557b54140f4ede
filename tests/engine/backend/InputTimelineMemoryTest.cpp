// A long input timeline (days of play) is read entry by entry and kept small: reading it never holds the whole
// list as a document, and every entry is still delivered once, in order.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/backend/InputTimeline.h"

namespace {

// Every allocation of this test program, counted by the size the allocator gives it. Every form of operator new
// and delete is replaced, so that all blocks come from malloc and go back to free.
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};

void* Counted(void* block)
{
    if (!block) return nullptr;
    const std::size_t size = malloc_usable_size(block);
    const std::size_t now = liveBytes.fetch_add(size) + size;
    for (std::size_t peak = peakBytes.load(); now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
    }
    return block;
}

void* Allocate(std::size_t size, std::size_t alignment = 0)
{
    if (size == 0) size = 1;
    void* block = alignment > alignof(std::max_align_t)
        ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
        : std::malloc(size);
    return Counted(block);
}

void Release(void* p)
{
    if (!p) return;
    liveBytes.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* OrThrow(void* p)
{
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow(Allocate(size, std::size_t(a))); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrThrow(Allocate(size, std::size_t(a))); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return Allocate(size, std::size_t(a));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

namespace {

TEST(InputTimelineMemory, ALongTimelineIsReadWithoutHoldingItAsADocument)
{
    const int taps = 50000;
    std::string text = R"({"frameSeconds": 0.25, "entries": [)";
    for (int i = 0; i < taps; ++i) {
        const std::string t = std::to_string(2 + i) + ".5";
        text += std::string(i ? "," : "") + R"({"time": )" + t + R"(, "type": "down", "x": 540.5, "y": 960.5},)" +
            R"({"time": )" + t + R"(5, "type": "up", "x": 540.5, "y": 960.5})";
    }
    text += "]}";
    const std::size_t entries = 2 * taps;

    engine::InputTimeline timeline;
    const std::size_t before = liveBytes.load();
    peakBytes.store(before);
    std::string error;
    ASSERT_TRUE(timeline.Parse(text, &error)) << error;
    const std::size_t peak = peakBytes.load() - before;
    const std::size_t held = liveBytes.load() - before;
    // A document of the whole list takes several hundred bytes an entry; the entries themselves a few dozen.
    EXPECT_LT(peak / entries, 100u) << peak << " bytes at most while reading " << entries << " entries";
    EXPECT_LT(held / entries, 48u) << held << " bytes held for " << entries << " entries";

    // Delivered once each, in order, a frame of 0.25 s at a time.
    std::size_t delivered = 0;
    bool down = true;
    std::vector<engine::PlatformEvent> out;
    for (int frame = 0; !timeline.Finished() && frame < 4 * (taps + 10); ++frame) {
        out.clear();
        timeline.Collect(frame, frame * 0.25, out);
        for (const auto& e : out) {
            EXPECT_EQ(e.type, down ? engine::PlatformEventType::PointerDown : engine::PlatformEventType::PointerUp);
            EXPECT_FLOAT_EQ(e.x, 540.5f);
            down = !down;
        }
        delivered += out.size();
    }
    EXPECT_EQ(delivered, entries);
    EXPECT_TRUE(timeline.Finished());
}

}  // namespace
