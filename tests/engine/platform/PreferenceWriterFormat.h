#pragma once
// What one save of the crash test's writer holds: every key carries the sequence number; every 7th save wipes
// the store first and odd ones carry an extra key, so a half-applied save cannot look whole.
#include <cstdint>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace preference_writer {

constexpr int kKeys = 40;

// One message from the helper to the test.
struct Record {
    enum : std::int32_t { kStarted = 1, kSaved = 2, kEnded = 3 };
    std::int32_t kind;
    std::int32_t value;  // the writer's pid, the saved sequence number, or the wait status
};

inline std::string Payload(int seq) { return std::string(1500 + seq % 700, static_cast<char>('a' + seq % 26)); }

inline void Write(engine::PreferenceStore& store, int seq)
{
    if (seq % 7 == 0) store.DeleteAll();
    for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), seq);
    store.SetString("payload", Payload(seq));
    if (seq % 2)
        store.SetInt("odd", seq);
    else
        store.DeleteKey("odd");
    store.SetInt("seq", seq);
}

}  // namespace preference_writer
