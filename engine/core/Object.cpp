/*
 * Numbers objects from 1 with an atomic counter and marks their shared token dead on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextObjectId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextObjectId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
