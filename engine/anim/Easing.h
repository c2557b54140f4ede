#pragma once
// Easing functions and keyframe curves. Both map a normalised time to a normalised value (0 -> 0, 1 -> 1 for
// the easings; anything for a curve, which content authors).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
};

// The easing a tween gets when it names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A keyframe curve: cubic Hermite between neighbouring keys with their out and in tangents; before the first key
// and after the last the curve holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();
    static AnimationCurve EaseInOut();

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    void AddKey(Keyframe k);

    // Content form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]} or a list of
    // [time, value, inTangent, outTangent] (tangents optional). Throws std::invalid_argument on a curve with no
    // keys, a malformed key or keys out of time order.
    static AnimationCurve FromJson(const nlohmann::json& json);

private:
    std::vector<Keyframe> keys;  // by time
};

template <>
struct FieldReader<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& v, FieldContext&);
};
template <>
struct FieldReader<Ease> {
    static void Read(Ease& out, const nlohmann::json& v, FieldContext&);
};

}  // namespace engine
