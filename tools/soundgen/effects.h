// effects.h - the fourteen sound effects of the game, each synthesized from nothing.
//
// Every effect is mono at kRate, starts and ends at silence (a short fade at each edge) and
// peaks at kEffectPeak, or up to 2.5 dB below it for the ones that sustain a tone (wrong,
// eat, dreeupsud1), so that they do not sound louder than the short ones. Each is named after
// the cue that plays it.
// Depends on: synth.h.
#pragma once

#include "tools/soundgen/synth.h"

namespace ll::soundgen {

// The peak of every effect: -3 dBFS, leaving room for the mixer to sum overlapping cues.
constexpr float kEffectPeak = 0.708f;

SoundData makeRollTick();      // btn: a soft tick as the pointer rolls over a button
SoundData makeButtonClick();   // btns: a round, poppy button press
SoundData makeCorrect();       // correct: a happy rising arpeggio of bells
SoundData makeOpenShimmer();   // introsud: a short magical shimmer as something opens
SoundData makeBubblePop();     // bubble: a bubble popping
SoundData makeUhOh();          // wrong: a gentle falling "uh-oh"
SoundData makeSwirl();         // mix: a short stirring swirl
SoundData makeFanfare();       // finalsnd: a cheerful ending fanfare
SoundData makeWhoosh();        // panel2: a soft whoosh of a panel sliding in
SoundData makePing();          // point: a bright ping
SoundData makeSnip();          // cut: a quick scissor snip
SoundData makeSparkle();       // effect2: a falling sparkle for a successful drop
SoundData makeMunch();         // eat: a cute "nom nom"
SoundData makeDressUp();       // dreeupsud1: a playful magic-wand twinkle for dressing up

}  // namespace ll::soundgen
