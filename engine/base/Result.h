// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// Why an operation gave no value; converts to any Result, so `return Fail("...")` fits every one.
struct Failure {
    std::string error;
};

inline Failure Fail(std::string error) {
    return Failure{std::move(error)};
}

// Reading the value of a failed Result is a programming error, never a state to handle.
class BadResultAccess : public std::logic_error {
  public:
    explicit BadResultAccess(const std::string& error)
        : std::logic_error("A failed result has no value: " + error) {}
};

// The outcome at a file or parse boundary: a value, or the text of what failed.
template <class T>
class [[nodiscard]] Result {
  public:
    template <class U = T, std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                                !std::is_same_v<std::remove_cvref_t<U>, Failure> &&
                                                !std::is_same_v<std::remove_cvref_t<U>, Result>,
                                            int> = 0>
    Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return Checked(), std::get<0>(state_); }
    const T& value() const& { return Checked(), std::get<0>(state_); }
    T&& value() && { return Checked(), std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return ok() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    T value_or(U&& fallback) && {
        return ok() ? std::get<0>(std::move(state_)) : static_cast<T>(std::forward<U>(fallback));
    }

    // Empty when there is a value.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_);
    }

  private:
    void Checked() const {
        if (!ok()) throw BadResultAccess(std::get<1>(state_));
    }

    std::variant<T, std::string> state_;
};

// An operation that gives nothing but can fail; a default-made one succeeded.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.error)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

  private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
