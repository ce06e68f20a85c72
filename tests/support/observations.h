// What the headless backend observed, in the forms several tests compare.
#pragma once

#include <string>
#include <vector>

// The text of every message box shown, in order.
std::vector<std::string> boxTexts();

// Nothing the game opened is left: no window, no rendering context, no registered window class,
// no changed display mode, the cursor shown.
void expectEverythingReleased();
