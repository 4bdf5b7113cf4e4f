// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class RectTransform;

// Runs layout passes. Changes mark the outermost layout root above them; marked roots are rebuilt once,
// after LateUpdate, by the canvases (or at once on request).
class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every marked root that still exists.
    static void RebuildPending();
    static bool rebuilding();
};

}  // namespace engine
