// The game's picture drawn offscreen and shown scaled: a framebuffer object of the game's own size
// (colour and depth) that the game draws into as if it were the window, copied scaled into the
// window's back buffer at each swap. The game's GL state is left as it was.
#pragma once

#include "platform/sdl/picture_fit.h"

namespace platform::sdl {

class OffscreenPicture {
  public:
    // In the current context: makes the framebuffer, with a depth buffer of depthBits (16 or 24, as
    // the window's own), and binds it for drawing. False, with nothing made, where the driver has no
    // framebuffer objects.
    bool make(Size picture, int depthBits);
    bool made() const { return framebuffer != 0; }
    void bind();  // in the context it was made in: the game draws into it

    // Copies the picture into the window's back buffer, scaled to the largest rectangle of its
    // aspect that fits the drawable (pictureRect), black around it, and binds the framebuffer
    // again for the next frame. The caller swaps.
    void present(Size drawable);

  private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    Size size;
};

}  // namespace platform::sdl
