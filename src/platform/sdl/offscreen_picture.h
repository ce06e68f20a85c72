// The game's picture drawn offscreen and shown scaled: a framebuffer object of the game's own size
// (colour and depth) that the game draws into as if it were the window, copied scaled into the
// window's back buffer at each swap. While the window's drawable is exactly the game's size the
// game draws straight into the window instead: the copy is not free (on a software renderer it
// costs about as much as drawing the picture). The game's GL state is left as it was.
#pragma once

#include "platform/sdl/picture_fit.h"

namespace platform::sdl {

class OffscreenPicture {
  public:
    // In the current context: makes the framebuffer, with a depth buffer of depthBits (16 or 24, as
    // the window's own). False, with nothing made, where the driver has no framebuffer objects.
    bool make(Size picture, int depthBits);
    bool made() const { return framebuffer != 0; }

    // In the context it was made in: where the next frame is drawn, for a window whose drawable
    // is this size: straight into the window when it is the picture's size, else offscreen.
    void target(Size drawable);

    // Shows the frame drawn offscreen in the window's back buffer, scaled to the largest
    // rectangle of its aspect that fits the drawable (pictureRect), black around it; then
    // targets the next frame. The caller swaps.
    void present(Size drawable);

  private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    Size size;
    bool direct = false;  // the frame being drawn goes straight into the window
};

}  // namespace platform::sdl
