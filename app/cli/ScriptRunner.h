// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/MonoBehaviour.h"

namespace app {

// One line of a script: its verb and the words after it; `rest` is everything after the verb as written.
struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
};

// Splits a script into steps; blank lines and lines starting with '#' are skipped.
ScriptParse ParseScript(const std::string& text);

// Runs a script's steps in order on the frame loop. A step that cannot be done ends the run with exit
// status 1 and a message naming its line.
class ScriptRunner : public engine::MonoBehaviour {
  public:
    // A step sets `error` when it cannot be done.
    using StepHandler = std::function<engine::Routine(const ScriptStep& step, std::string& error)>;

    std::vector<ScriptStep> steps;

    // Adds or replaces the handler of a verb; the input steps are added by the layers that have input.
    static void SetHandler(const std::string& verb, StepHandler handler);
    static bool HasHandler(const std::string& verb);

    void Start() override;

    bool finished() const { return finished_; }
    const std::string& failure() const { return failure_; }

  private:
    engine::Routine RunSteps();

    bool finished_ = false;
    std::string failure_;
};

}  // namespace app
