// pointer_follower.cpp - keeping the following clip on the pointer.
#include "engine/stage/pointer_follower.h"

namespace ll {

void PointerFollower::follow(Clip& clip, Point pointer) {
    m_followed = clip.id();
    place(&clip, pointer);
}

void PointerFollower::place(Clip* clip, Point pointer) {
    if (!clip) return;
    Point local = clip->parent() ? clip->parent()->globalToLocal(pointer) : pointer;
    clip->setX(local.x);
    clip->setY(local.y);
}

}  // namespace ll
