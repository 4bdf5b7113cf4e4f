// SPDX-License-Identifier: MIT
#include "ui/shell/MusicManager.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "tests/ui/shell/MusicTest.h"

namespace {

using music_test::MusicTest;
using widgets_test::Clip;

// Drives a music player with short clips and stepped time to pin down what happens to the command
// passed to Play. It runs once when its clip ends, is dropped when another Play comes first, and
// may start music itself. Refused calls are recognised by their log messages.
TEST_F(MusicTest, TheCommandRunsExactlyOnceWhenTheClipEnds) {
    int done = 0;
    music->Play(Clip("end", 0.3), false, Counting(done));
    runtime.StepSeconds(0.2);
    EXPECT_EQ(done, 0);
    runtime.StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(music->_onMusicComplete, nullptr);
    runtime.StepSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MusicTest, ANewPlayDropsTheEarlierCommandUnrun) {
    int first = 0, second = 0;
    // The second Play comes 0.1 seconds into this 0.3 second clip, so its end is never reached.
    music->Play(Clip("a", 0.3), false, Counting(first));
    runtime.StepSeconds(0.1);
    music->Play(Clip("b", 0.3), false, Counting(second));
    runtime.StepSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MusicTest, ACommandThatPlaysMoreMusicStillRunsOnce) {
    int runs = 0;
    // This command calls Play while it is being run for the end of the first clip. The count stays
    // at 1 although the 0.2 second loop then plays on for the rest of the two seconds.
    CommandPtr next = Command::Obtain<MusicManager*>(music, [&runs](MusicManager* m) {
        ++runs;
        m->Play(Clip("loop", 0.2), true, nullptr);
    });
    music->Play(Clip("end", 0.2), false, next);
    runtime.StepSeconds(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_TRUE(musicSource->loop());
}

TEST_F(MusicTest, MissingClipOrSourceIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    music->Play(nullptr, true, nullptr);
    EXPECT_TRUE(log.Contains("MusicManager cannot play a null or destroyed audioClip"));
    music->_audioSource.reset();
    music->Play(Clip("a"), true, nullptr);
    EXPECT_TRUE(log.Contains("MusicManager Has No Audio Source."));
    music->SetIsMute(true);
    EXPECT_TRUE(log.Contains("Cannot set a null audio source to null"));
}

TEST_F(MusicTest, AFreshInstallReadsFullVolumeUnmuted) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_FALSE(music->isMute());
    EXPECT_TRUE(log.Contains("Music (MusicManager).isMute is False"));
}

}  // namespace
