// SPDX-License-Identifier: MIT
#include "engine/object/Object.h"

#include <atomic>

#include "engine/object/World.h"

namespace engine {
namespace {
// Numbers objects and clears their shared life token on deletion, so that Refs read as none;
// Destroy only queues with the current World, and does nothing without one.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) {
    token_->object = this;
}

Object::~Object() {
    token_->object = nullptr;
}

void Destroy(Object* object) {
    if (!object || object->IsPendingDestroy()) return;
    if (auto* world = World::Current()) world->QueueDestroy(object);
}

}  // namespace engine
