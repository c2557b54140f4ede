/*
 * Computes easing values and samples keyframe curves, and reads both from JSON content. Evaluate
 * maps progress through a fixed formula, while AnimationCurve searches its keys for the pair
 * around a time and blends between them. That search relies on the keys being sorted by time,
 * which the constructor, AddKey and FromJson each preserve. Parsing reports bad content as
 * std::invalid_argument, and the field readers turn that into FieldError.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

struct EaseNameEntry {
    const char* name;
    Ease ease;
};
// Both directions of the name lookup use this table. An easing without a row here would be named
// "Linear" and could not be parsed.
constexpr EaseNameEntry kEaseNames[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack},
    {"OutElastic", Ease::OutElastic},
};
}  // namespace

float Evaluate(Ease ease, float t)
{
    // Input outside 0 to 1 is clamped, and the ends come out exact. The OutElastic formula alone
    // would give about 1.0005 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        // The back and elastic curves leave the 0 to 1 range on the way: InBack gives about -0.088
        // at t = 0.5, OutBack about 1.088, and OutElastic about 1.354 at t = 0.15.
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::OutElastic: {
            const float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
    }
    return t;
}

const char* EaseName(Ease ease)
{
    for (auto& e : kEaseNames)
        if (e.ease == ease) return e.name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name)
{
    for (auto& e : kEaseNames)
        if (name == e.name) return e.ease;
    return std::nullopt;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k))
{
    // A stable sort, so keys that share a time keep their given order and the jump between them
    // keeps its direction.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

void AnimationCurve::AddKey(Keyframe k)
{
    // A key with an already used time goes after the existing ones, as the stable sort would place
    // it.
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Keyframe& x) { return t < x.time; });
    keys.insert(it, k);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above leave time strictly between the first and last key, so hi is neither
    // begin nor end and hi - 1 exists. With keys at 0, 1, 1 and 2, time 1 selects the second key
    // at 1, so a jump shows its later value at once.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& x) { return t < x.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent on either side holds the earlier value until the next key; in the
    // formula below it would produce NaN or infinity.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a stepped key
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit the unit interval of
    // s. For EaseInOut at 0.25 both tangents are 0 and h01 is 0.15625, which is the result.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json)
{
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) throw std::invalid_argument("a curve needs \"keys\"");
        list = &*it;
    }
    if (!list->is_array()) throw std::invalid_argument("a curve's keys must be a list");
    if (list->empty()) throw std::invalid_argument("a curve needs at least one key");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& k = (*list)[i];
        Keyframe key;
        auto num = [&](const nlohmann::json& v, const char* what) {
            // Checked by hand so that a wrong type raises std::invalid_argument, the one exception
            // type the field reader translates.
            if (!v.is_number())
                throw std::invalid_argument("key " + std::to_string(i) + ": " + what + " must be a number");
            return v.get<float>();
        };
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4)
                throw std::invalid_argument("key " + std::to_string(i) +
                                            ": expected [time, value, inTangent, outTangent]");
            key.time = num(k[0], "time");
            key.value = num(k[1], "value");
            if (k.size() > 2) key.inTangent = num(k[2], "inTangent");
            if (k.size() > 3) key.outTangent = num(k[3], "outTangent");
        } else if (k.is_object()) {
            // A misspelt tangent is rejected here; otherwise it would quietly stay 0 and flatten
            // the curve.
            for (auto it = k.begin(); it != k.end(); ++it)
                if (it.key() != "time" && it.key() != "value" && it.key() != "inTangent" && it.key() != "outTangent")
                    throw std::invalid_argument("key " + std::to_string(i) + ": unknown field \"" + it.key() + "\"");
            if (!k.contains("time") || !k.contains("value"))
                throw std::invalid_argument("key " + std::to_string(i) + ": needs \"time\" and \"value\"");
            key.time = num(k["time"], "time");
            key.value = num(k["value"], "value");
            if (k.contains("inTangent")) key.inTangent = num(k["inTangent"], "inTangent");
            if (k.contains("outTangent")) key.outTangent = num(k["outTangent"], "outTangent");
        } else {
            throw std::invalid_argument("key " + std::to_string(i) + ": expected an object or a list");
        }
        // Equal times pass, which is how content writes an instant jump.
        if (!keys.empty() && key.time < keys.back().time)
            throw std::invalid_argument("key " + std::to_string(i) + ": keys must be in time order");
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

void FieldReader<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& v, FieldContext&)
{
    try {
        // The assignment happens only after parsing succeeds, so a failed read leaves out as it
        // was.
        out = AnimationCurve::FromJson(v);
    } catch (const std::invalid_argument& e) {
        throw FieldError(e.what());
    }
}

void FieldReader<Ease>::Read(Ease& out, const nlohmann::json& v, FieldContext&)
{
    if (!v.is_string()) throw FieldError("expected an easing name, got " + JsonKind(v));
    auto e = ParseEase(v.get<std::string>());
    if (!e) throw FieldError("unknown easing \"" + v.get<std::string>() + "\"");
    out = *e;
}

}  // namespace engine
