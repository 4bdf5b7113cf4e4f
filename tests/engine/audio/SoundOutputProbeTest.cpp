// SPDX-License-Identifier: MIT
#include "engine/audio/SoundOutputProbe.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine::audio::test {
namespace {

// Checks the decision whether a machine can play sound, using made-up files and settings in place
// of the real ones. The fixture points the probe at a card list and a runtime folder that do not
// exist yet, so a test begins with no output and adds what it needs. WhyNone gives the reason for
// silence, or an empty text as soon as one way to play is found.
class SoundOutputProbeTest : public ::testing::Test {
  protected:
    SoundOutputProbeTest() {
        probe.cardList = folder / "asound" / "cards";
        probe.runtimeDir = (folder / "run").string();
    }
    engine::testing::TempFolder folder;
    SoundOutputProbe probe;
};

TEST_F(SoundOutputProbeTest, NoServerAndNoCardMeansNoOutput) {
    EXPECT_EQ(probe.WhyNone(), "no sound server and no sound card");
    // A card list that exists but names no card counts as none.
    engine::testing::WriteText(probe.cardList, "--- no soundcards ---\n");
    EXPECT_EQ(probe.WhyNone(), "no sound server and no sound card");
}

TEST_F(SoundOutputProbeTest, AnyOfTheWaysToPlaySoundCounts) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the probe and folder
        // passed in.
        void (*arrange)(SoundOutputProbe&, const std::filesystem::path& root);
    };
    const Case cases[] = {
        {"a listed card",
         [](SoundOutputProbe& p, const std::filesystem::path&) {
             engine::testing::WriteText(p.cardList, " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
         }},
        {"a sound server socket",
         [](SoundOutputProbe&, const std::filesystem::path& root) {
             // An ordinary empty file is enough here: the path has to exist, not be a real socket.
             engine::testing::WriteText(root / "run" / "pulse" / "native", "");
         }},
        {"a media server socket",
         [](SoundOutputProbe&, const std::filesystem::path& root) {
             engine::testing::WriteText(root / "run" / "pipewire-0", "");
         }},
        {"a named server",
         [](SoundOutputProbe& p, const std::filesystem::path&) { p.pulseServer = "tcp:host"; }},
        {"a named driver",
         [](SoundOutputProbe& p, const std::filesystem::path&) { p.audioDriver = "dummy"; }},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and probe, or the files of an earlier case would make it
        // pass.
        engine::testing::TempFolder root;
        SoundOutputProbe p;
        p.cardList = root / "asound" / "cards";
        p.runtimeDir = (root / "run").string();
        c.arrange(p, root.path());
        EXPECT_EQ(p.WhyNone(), "") << c.what;
    }
}

}  // namespace
}  // namespace engine::audio::test
