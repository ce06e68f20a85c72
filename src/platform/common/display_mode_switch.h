// The full-screen mode switch of a desktop that may refuse the game's colour depth. Windows 8 and
// later refuse modes below 32 bits a pixel to many programs; asking again at the desktop's own
// depth gets the same 640 x 480 full screen there. The game sees one answer: switched or not.
#pragma once

#include <functional>

namespace platform::common {

// One request to the system: width x height at bitsPerPixel; true when the display switched.
using ModeRequest = std::function<bool(int width, int height, int bitsPerPixel)>;

// Asks for width x height at bitsPerPixel and, where that is refused, at desktopBits (the
// display's current depth; 0 or bitsPerPixel itself: no second request). True when either was
// granted.
bool switchDisplayMode(int width, int height, int bitsPerPixel, int desktopBits, const ModeRequest& request);

}  // namespace platform::common
