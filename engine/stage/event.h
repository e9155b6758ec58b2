// event.h - the events the stage delivers to handlers.
//
// Pointer events carry their target: the innermost piece under the pointer that takes pointer
// input (null when the pointer is over nothing: the bare stage). They bubble from the target up
// through its ancestors to the stage; roll-over and roll-out do not bubble. Key events and the
// lifecycle notifications go to the stage's handlers only.
// Depends on: core/geometry.h.
#pragma once

#include "engine/core/geometry.h"

#include <string_view>

namespace ll {

class Clip;

enum class EventType {
    Press,        // pointer (finger or button) goes down
    Release,      // pointer goes up
    Move,         // pointer moves
    Click,        // a press and its release on the same target
    RollOver,     // the pointer enters a piece or its children (not bubbling)
    RollOut,      // the pointer leaves a piece and its children (not bubbling)
    PointerOver,  // the target under the pointer changed to this one (bubbling)
    PointerOut,   // the pointer left this target (bubbling)
    KeyDown,      // a key; see Key for the device keys
    Activate,     // the app came to the foreground
    Deactivate,   // the app went to the background
};

std::string_view eventTypeName(EventType type);

// Key codes. Every key a backend sees reaches the stage with one of these codes, so that a key
// handler can tell "any other key" from the device keys:
//  - letters are their upper-case ASCII codes, digits (main row and keypad) '0'..'9';
//  - other keys of a keyboard have the web's key codes (Space 32, Enter 13, Tab 9, Backspace 8,
//    the arrows 37..40, punctuation 186..222, F1..F12 112..123, Shift 16, ...), the code of
//    the sleep key being 95, the device key of that number;
//  - the device keys (back, menu, home) have codes of their own above the character range;
//  - a key that has no code of its own arrives as Key::Other.
namespace Key {
constexpr int Back = 0x01000016;
constexpr int Menu = 0x01000012;
constexpr int Home = 0x01000024;
constexpr int Other = 0x01000100;
constexpr int Escape = 27;
constexpr int Code95 = 95;  // a device key of its own on some handsets; treated like back
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
}  // namespace Key

struct Event {
    EventType type = EventType::Press;
    Clip* target = nullptr;         // pointer events: the piece under the pointer, or null
    Clip* currentTarget = nullptr;  // the object whose handler runs now (null: the stage)
    Point stagePoint;               // pointer events: where, in stage units
    int keyCode = 0;                // KeyDown

    // Asks the platform not to do what the key would do by itself (leave the app, go back).
    void preventDefault() { defaultPrevented = true; }
    // No later handler receives this event, on this object or further up.
    void stopImmediatePropagation() { stopped = true; }
    bool defaultPrevented = false;
    bool stopped = false;
};

}  // namespace ll
