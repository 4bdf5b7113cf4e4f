// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <shared_mutex>

namespace catalogue::DataAccess {

// Once loaded, card tables change only in their owned counts. A query that runs over several tables
// off the main thread holds a Read for its whole run, and owned-count writes wait for it: the query
// then sees all tables as they were at one moment, not each table at a different one.
class CardTableMoment {
  public:
    class Read {
      public:
        Read() {
            // A writer waiting at the gate keeps new readers out, so writes are never starved.
            { std::lock_guard gate(Gate()); }
            Mutex().lock_shared();
        }
        ~Read() { Mutex().unlock_shared(); }
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;
    };

    static std::unique_lock<std::shared_mutex> Write() {
        std::lock_guard gate(Gate());
        return std::unique_lock(Mutex());
    }

  private:
    static std::shared_mutex& Mutex() {
        static std::shared_mutex mutex;
        return mutex;
    }
    static std::mutex& Gate() {
        static std::mutex gate;
        return gate;
    }
};

}  // namespace catalogue::DataAccess
