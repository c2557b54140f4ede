#pragma once
// The engine's readers refuse documents nested deeper than the shared limit.
#include "base/JsonDepth.h"

namespace engine {
using base::JsonDepthProblem;
using base::JsonDocumentDepthProblem;
using base::kMaxJsonDepth;
}  // namespace engine
