// frame_loop_post.h - how the services of the desktop, web and headless runs hand their results
// to the game: through the frame loop (Stage::post, once there is a stage), so that the game sees
// them between frames on its one thread.
// Depends on: nothing but the standard library.
#pragma once

#include <functional>

namespace ll {

// Runs `fn` in step 4 of the next frame step.
using PostToFrameLoop = std::function<void(std::function<void()>)>;

}  // namespace ll
