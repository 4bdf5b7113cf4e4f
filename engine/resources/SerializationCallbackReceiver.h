// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Hooks the serialiser calls around storing an object: a type whose run-time form differs from its
// stored form (a map kept as a list, a date kept as text) converts between the two here.
class SerializationCallbackReceiver {
  public:
    virtual ~SerializationCallbackReceiver() = default;
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
};

}  // namespace engine
