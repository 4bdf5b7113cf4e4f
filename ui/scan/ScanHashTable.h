// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "scanner/ImageDetectionPipeline.h"

// Gives the scan pipeline the hash table of the "hashes" package that start-up loaded.
class ScanHashTable : public engine::MonoBehaviour {
  public:
    engine::Ref<scanner::ImageDetectionPipeline> pipeline;
    void Start() override;
};
