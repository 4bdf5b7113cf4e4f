// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// One pattern of a future release, compiled once (with JIT where the platform has it) and then shared
// read-only by the catalogue and the scanner's worker.
class HiddenCardPattern {
  public:
    // An invalid pattern is kept as plain text, matched as a substring, so that the names it plainly
    // spells stay hidden; error() says why it did not compile.
    explicit HiddenCardPattern(std::string pattern);
    ~HiddenCardPattern();
    HiddenCardPattern(const HiddenCardPattern&) = delete;
    HiddenCardPattern& operator=(const HiddenCardPattern&) = delete;

    const std::string& pattern() const { return pattern_; }
    const std::string& error() const { return error_; }
    bool valid() const { return code_ != nullptr; }
    // Unanchored and case-sensitive: true when a match lies anywhere inside name.
    bool Matches(std::string_view name) const;

  private:
    std::string pattern_;
    std::string error_;
    void* code_ = nullptr;
};

// The patterns hidden at one moment.
class HiddenCardPatterns {
  public:
    HiddenCardPatterns() = default;
    explicit HiddenCardPatterns(std::vector<std::shared_ptr<const HiddenCardPattern>> patterns)
        : patterns_(std::move(patterns)) {}

    bool Matches(std::string_view name) const;
    bool empty() const { return patterns_.empty(); }
    const std::vector<std::shared_ptr<const HiddenCardPattern>>& patterns() const { return patterns_; }

  private:
    std::vector<std::shared_ptr<const HiddenCardPattern>> patterns_;
};

}  // namespace catalogue
