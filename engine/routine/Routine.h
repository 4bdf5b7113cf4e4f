// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Wait instructions a routine can co_await.
struct NextFrame {};
// Scaled game time; resumes on the first frame at or past the target.
struct Seconds {
    float value;
};
// Unscaled wall time since start-up (virtual on the virtual clock).
struct SecondsRealtime {
    float value;
};
// The next fixed-timestep pass.
struct FixedStep {};
// The end of the current frame, after drawing.
struct EndOfFrame {};
// Tested when awaited, then once per frame after Update; no wait when it already holds.
struct Until {
    std::function<bool()> predicate;
};

// A started routine, by id; the scheduler answers whether it still runs. Awaiting it waits for its end.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

template <class T>
concept Pollable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

struct RoutineTask;

// How a nested routine ended, as the routine that awaited it sees it at its co_await.
struct RoutineResult {
    // What the child threw; none when it ended normally or never ran.
    std::exception_ptr error;
    // False for an empty routine, which has nothing to run.
    bool ran = false;

    explicit operator bool() const { return ran && !error; }
    // Passes the child's failure on: the awaiting routine fails with the child's own exception, which the
    // engine has logged once already.
    void Rethrow() const {
        if (error) std::rethrow_exception(error);
    }
};

// An engine-stepped routine: a C++20 coroutine. It does nothing until a host starts it (or a running
// routine awaits it, which runs it nested); then its first step runs at once. Move-only and must be used.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait {
        None,
        NextFrame,
        Seconds,
        Realtime,
        FixedStep,
        EndOfFrame,
        Until,
        Poll,
        Routine,
        Child,
        ChildDone
    };

    struct WaitAwaiter {
        Wait wait;
        double amount = 0;
        std::function<bool()> predicate;
        std::uint64_t awaited = 0;  // Wait::Routine: the id of the routine waited for
        Handle waiting;
        bool await_ready() const { return wait == Wait::Until && predicate && predicate(); }
        void await_suspend(Handle h) noexcept;
        // A predicate that threw while the scheduler tested it fails the routine at its co_await.
        void await_resume();
    };

    // Runs a nested routine; resumes with how it ended. A child that ends in its first step lets the
    // parent go on at once; one that ends later hands control back to its parent in the same pass of the
    // scheduler.
    struct ChildAwaiter {
        Handle child;
        ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        RoutineResult await_resume() const noexcept;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait = Wait::None;
        std::int64_t mark = 0;
        double target = 0;
        std::function<bool()> predicate;
        std::uint64_t awaited = 0;  // the started routine a Wait::Routine waits for
        promise_type* parent = nullptr;
        promise_type* child = nullptr;
        RoutineTask* task = nullptr;
        std::exception_ptr error;
        std::exception_ptr waitError;
        // The last failure of a nested routine, so that passing it on does not log it again.
        std::exception_ptr childError;
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {Wait::NextFrame}; }
        WaitAwaiter await_transform(Seconds s) { return {Wait::Seconds, s.value}; }
        WaitAwaiter await_transform(SecondsRealtime s) { return {Wait::Realtime, s.value}; }
        WaitAwaiter await_transform(FixedStep) { return {Wait::FixedStep}; }
        WaitAwaiter await_transform(EndOfFrame) { return {Wait::EndOfFrame}; }
        WaitAwaiter await_transform(Until u) { return {Wait::Until, 0, std::move(u.predicate)}; }
        WaitAwaiter await_transform(RoutineHandle h);
        template <Pollable T>
        WaitAwaiter await_transform(std::shared_ptr<T> operation) {
            if (!operation) return {Wait::NextFrame};
            return {Wait::Poll, 0, [op = std::move(operation)] { return static_cast<bool>(op->IsDone()); }};
        }
        ChildAwaiter await_transform(Routine&& routine) { return ChildAwaiter(routine.Release()); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
