// music.h - the two music tracks, composed here as note tables and rendered as seamless loops.
//
// A track is exactly a whole number of bars long, in samples. It is rendered on a circle: a
// note still ringing at the end of the loop carries on at its start, and the room (reverb) is
// run over the loop twice so its echoes at the start are those of the end. Played over and
// over, the loop sounds as one endless piece, with no seam and no click.
// Depends on: synth.h.
#pragma once

#include "tools/soundgen/synth.h"

namespace ll::soundgen {

// The peak of the music tracks (-1.5 dBFS); the game plays them at volume 0.4.
constexpr float kMusicPeak = 0.84f;

// bg1: a calm lullaby in F major, 3/4 at 80 beats a minute, 16 bars (36 s): a music box
// melody with a soft echo, a warm pad, a round bass, and a harp in the second half.
SoundData makeLullaby();
// bg2: a friendly playground tune in C major, 4/4 at 105 beats a minute, 16 bars (36.6 s):
// marimba melody, strummed plucks on the off-beats, a plucked bass, a light shaker and a pad.
SoundData makePlayground();

}  // namespace ll::soundgen
