// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine::test {

// Lifecycle calls in the order they happened, as "tag.Event".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Only the lines of one event, to check an order without the noise of the others.
    std::vector<std::string> Only(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.size() > event.size() && l.compare(l.size() - event.size(), event.size(), event) == 0 &&
                l[l.size() - event.size() - 1] == '.')
                out.push_back(l);
        }
        return out;
    }
    void Clear() { lines.clear(); }
};

// A component that writes every lifecycle call to a journal; `on` lets a test act inside a callback, and
// `throwIn` makes one callback throw.
class Recorder : public Component {
  public:
    Recorder(std::string tag, Journal& journal) : tag(std::move(tag)), journal(&journal) {}

    std::string tag;
    Journal* journal;
    bool recordFrames = true;  // Update and LateUpdate
    bool recordFixed = false;  // FixedUpdate, whose count per frame depends on the frame rate
    std::string throwIn;
    std::function<void(Recorder&, const std::string& event)> on;
    int value = 0;  // set by builders before Awake
    int valueSeenInAwake = -1;

    void Awake() override {
        valueSeenInAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFixed) {
            Note("FixedUpdate");
        } else {
            Act("FixedUpdate");
        }
    }
    void Update() override { Frame("Update"); }
    void LateUpdate() override { Frame("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Frame(const std::string& event) {
        if (recordFrames) {
            Note(event);
        } else {
            Act(event);
        }
    }
    void Note(const std::string& event) {
        journal->Add(tag + "." + event);
        Act(event);
    }
    // `on` may delete this very component (a scene replaced on the spot), so nothing of it is read after.
    void Act(const std::string& event) {
        const std::string failure = throwIn == event ? tag + " failed in " + event : std::string();
        if (on) {
            auto act = on;
            act(*this, event);
        }
        if (!failure.empty()) throw std::runtime_error(failure);
    }
};

using Lines = std::vector<std::string>;

}  // namespace engine::test
