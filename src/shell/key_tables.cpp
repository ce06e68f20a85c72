/*
 * Holds the down flags and latches for every key code, and the one-press test built on them.
 */
#include "shell/key_tables.h"

bool KeyTable[KeyCount] = {};
bool KeyLatchTable[KeyCount] = {};

bool keyPressedOnce(int key) {
    if (!KeyTable[key]) {
        KeyLatchTable[key] = false;
        return false;
    }
    if (KeyLatchTable[key]) return false;
    KeyLatchTable[key] = true;
    return true;
}
