// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Worker tasks may read and write preferences while the main thread saves.
TEST(PlayerPrefsThreads, ConcurrentSetsGetsAndSavesLoseNothing) {
    testing::TempFolder temp;
    PlayerPrefs::ResetForTests(temp.path());
    // Four threads with 200 keys each give 800 values to account for at the end.
    constexpr int kThreads = 4;
    constexpr int kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kKeys; ++i) {
                // The thread number keeps the keys of the threads apart, so a read right after a
                // write has one right answer however the threads interleave.
                auto key = "t" + std::to_string(t) + "_" + std::to_string(i);
                PlayerPrefs::SetInt(key, i);
                EXPECT_EQ(PlayerPrefs::GetInt(key, -1), i);
                // Saves at 0, 50, 100 and 150, so that writes to the file overlap with changes
                // made by the other threads.
                if (i % 50 == 0) {
                    EXPECT_TRUE(PlayerPrefs::Save());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    // Picks up keys set after a thread's last save, such as 151 to 199.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Forces the checks below to read the file instead of memory.
    PlayerPrefs::ResetForTests(temp.path());
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
    PlayerPrefs::ResetForTests();
}

}  // namespace
}  // namespace engine
