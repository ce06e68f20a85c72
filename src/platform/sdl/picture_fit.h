// The size arithmetic of the desktop's scaled presentation: which whole multiple of the game's
// picture a new window gets, and where in a drawable of any size the picture goes. Pure: no SDL.
#pragma once

namespace platform::sdl {

struct Size {
    int width = 0, height = 0;
};

// Where the picture goes in the drawable: top-left origin, y downwards, in drawable pixels.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool crisp = false;  // a whole multiple: each picture pixel a k x k block (no smoothing)
};

// What a window manager's frame typically adds around a window (title bar and borders); the
// frame is known only once a window has been shown, after its size was chosen.
constexpr Size TypicalFrame{16, 48};

// The largest whole multiple of picture whose window, with its frame, fits the usable area of
// the display; at least 1.
int windowMultiple(Size usable, Size frame, Size picture);

// The largest rectangle of the picture's aspect that fits the drawable, centred; empty when the
// drawable or the picture is.
PictureRect pictureRect(Size drawable, Size picture);

}  // namespace platform::sdl
