// SPDX-License-Identifier: MIT
#include "ui/widgets/PlayAnimationOnce.h"

// Clears the "Play" flag on every enable; Start launches a routine that waits `delay` seconds,
// then raises it.
void PlayAnimationOnce::OnEnable() {
    if (m_animator) m_animator->SetBool("Play", false);
}

void PlayAnimationOnce::Start() {
    StartRoutine(PlayAfterDelay());
}

engine::Routine PlayAnimationOnce::PlayAfterDelay() {
    co_await engine::Seconds{delay};
    if (m_animator) m_animator->SetBool("Play", true);
    hasPlayed = true;
}
