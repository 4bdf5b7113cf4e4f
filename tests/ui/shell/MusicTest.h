// SPDX-License-Identifier: MIT
#pragma once

#include "core/commands/Command.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/KitTemplates.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/MusicManager.h"

namespace music_test {

// The music and sound effects players as the app builds them.
class MusicTest : public widgets_test::WidgetTest {
  protected:
    MusicTest() {
        auto* m = engine::GameObject::Create("Music");
        // Adds the player and its audio source together, which is why both are looked up on the
        // object afterwards.
        ui::kit::WithAudioSource<MusicManager>(*m);
        music = m->GetComponent<MusicManager>();
        musicSource = m->GetComponent<engine::AudioSource>();
        sfx = &AddSoundEffects();
        sfxSource = sfx->GetComponent<engine::AudioSource>();
        // Runs before a derived fixture adds its own objects, so those have not yet seen a frame.
        runtime.Step();
    }
    // The counter is captured by reference and must outlive the command.
    CommandPtr Counting(int& counter) {
        return Command::Obtain([&counter] { ++counter; });
    }
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    MusicManager* music = nullptr;
    SFXManager* sfx = nullptr;
};

}  // namespace music_test
