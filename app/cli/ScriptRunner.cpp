// SPDX-License-Identifier: MIT
#include "app/cli/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"
#include "engine/time/FrameClock.h"

namespace app {
namespace {

// Parses a script into steps and plays them one after another as a coroutine on the frame loop.
// Handlers() holds the process-wide table from verb to handler, which SetHandler extends; RunSteps
// looks up each verb, calls its handler and awaits the routine it returns. A handler can fail at
// once or later from inside its routine, in both cases through the same error string. Declared
// ahead of its definition, which needs AddBuiltIns.
std::map<std::string, ScriptRunner::StepHandler>& Handlers();

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

engine::Routine Wait(double seconds) {
    co_await engine::Seconds{static_cast<float>(seconds)};
}

// The name is taken by value because the coroutine outlives the handler call that made it. The
// error is a reference into RunSteps' own frame, which stays alive while it awaits this routine.
engine::Routine WaitFor(std::string name, double seconds, std::string& error) {
    const double deadline = engine::Time::unscaledTime() + seconds;
    // The search comes before the deadline test, so an object already there costs no frame, and
    // one that shows up in the very frame the deadline passes still counts. With 0 seconds there
    // is a single look.
    while (!engine::GameObject::Find(name)) {
        if (engine::Time::unscaledTime() >= deadline) {
            std::ostringstream text;
            text << "no active object named '" << name << "' within " << seconds << " s";
            error = text.str();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void AddBuiltIns(std::map<std::string, ScriptRunner::StepHandler>& h) {
    h["wait"] = [](const ScriptStep& s, std::string& error) -> engine::Routine {
        double seconds = 0;
        if (s.args.size() != 1 || !ParseNumber(s.args[0], seconds) || seconds < 0) {
            error = "wait needs one number of seconds";
            return {};
        }
        return Wait(seconds);
    };
    h["wait-for"] = [](const ScriptStep& s, std::string& error) -> engine::Routine {
        // Stays at 30 when the script gives no time.
        double seconds = 30;
        if (s.args.empty() || s.args.size() > 2 || (s.args.size() == 2 && !ParseNumber(s.args[1], seconds))) {
            error = "wait-for needs a name and optionally seconds";
            return {};
        }
        return WaitFor(s.args[0], seconds, error);
    };
    // Leaves no routine to await; RunSteps notices the quit request after the step and stops.
    h["quit"] = [](const ScriptStep&, std::string&) -> engine::Routine {
        if (auto* runtime = engine::Runtime::Current()) runtime->Quit(0);
        return {};
    };
}

std::map<std::string, ScriptRunner::StepHandler>& Handlers() {
    // The built-ins go into the local map and not through SetHandler, which would enter this
    // function again while its static is being initialised. Since they are in place on first use,
    // a later SetHandler can replace them.
    static std::map<std::string, ScriptRunner::StepHandler> handlers = [] {
        std::map<std::string, ScriptRunner::StepHandler> h;
        AddBuiltIns(h);
        return h;
    }();
    return handlers;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number matches what a text editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        ScriptStep step;
        step.line = number;
        std::istringstream words(line.substr(first));
        words >> step.verb;
        // For '  tap Buy  Pack' first is 2 and the verb 3 long, so the search starts at 5 and rest
        // becomes 'Buy  Pack' with both blanks, while args holds 'Buy' and 'Pack'. A verb alone
        // leaves rest empty.
        const auto restStart = line.find_first_not_of(" \t", first + step.verb.size());
        if (restStart != std::string::npos) step.rest = line.substr(restStart);
        for (std::string w; words >> w;) step.args.push_back(w);
        out.steps.push_back(std::move(step));
    }
    return out;
}

void ScriptRunner::SetHandler(const std::string& verb, StepHandler handler) {
    Handlers()[verb] = std::move(handler);
}

bool ScriptRunner::HasHandler(const std::string& verb) {
    return Handlers().count(verb) > 0;
}

void ScriptRunner::Start() {
    StartRoutine(RunSteps());
}

// The loop holds its place in steps across frames, so the list has to be filled before the routine
// starts and left alone until it ends.
engine::Routine ScriptRunner::RunSteps() {
    for (const ScriptStep& step : steps) {
        std::string error;
        auto it = Handlers().find(step.verb);
        if (it == Handlers().end()) {
            error = "unknown step '" + step.verb + "'";
        } else {
            engine::Routine routine = it->second(step, error);
            // An empty routine means the step was done inside the handler, and the next step
            // follows in the same frame.
            if (error.empty() && routine.valid()) co_await std::move(routine);
        }
        if (!error.empty()) {
            failure_ = "script line " + std::to_string(step.line) + ": " + error;
            engine::Debug::LogError(failure_);
            if (auto* runtime = engine::Runtime::Current()) runtime->Quit(1);
            finished_ = true;
            co_return;
        }
        // Without this, steps after a quit would still begin, whether a step or something else
        // asked for it.
        if (auto* runtime = engine::Runtime::Current(); runtime && runtime->quitRequested()) break;
    }
    finished_ = true;
}

}  // namespace app
