// The keyboard as the game sees it: one down flag and one latch per virtual-key code.
#pragma once

constexpr int KeyCount = 256;

// True while the key is down. Written by the window procedure (and cleared by the main loop for F1
// and by the world view for the arrows); read by every screen.
extern bool KeyTable[KeyCount];

// One latch per key, shared by all screens: a screen that wants a key to act once per press sets
// the latch when it acts and clears it in a frame that sees the key up. A press that leaves one
// screen is therefore still latched when the next screen runs.
extern bool KeyLatchTable[KeyCount];

// The latch convention for one key in one frame: true when the key acts now (down, latch clear),
// in which case the latch is set; a key seen up clears its latch.
bool keyPressedOnce(int key);
