/*
 * Does the size arithmetic of the desktop's scaled presentation. windowMultiple picks the window's
 * whole multiple of the picture, and pictureRect centres the picture in a drawable of any size,
 * marking it crisp when the scale is the same whole multiple on both axes.
 */
#include "platform/sdl/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

int windowMultiple(Size usable, Size frame, Size picture) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    int across = (usable.width - frame.width) / picture.width;
    int down = (usable.height - frame.height) / picture.height;
    return std::max(1, std::min(across, down));
}

PictureRect pictureRect(Size drawable, Size picture) {
    PictureRect rect;
    if (drawable.width <= 0 || drawable.height <= 0 || picture.width <= 0 || picture.height <= 0) return rect;
    // Wider than the picture's aspect: the height decides; otherwise the width does. In 64 bits:
    // a drawable's side times a picture's side may pass 2^31.
    std::int64_t wideBy = std::int64_t{drawable.width} * picture.height;
    std::int64_t tallBy = std::int64_t{drawable.height} * picture.width;
    // With a 1920 x 1080 drawable and a 640 x 480 picture, 921600 >= 691200, so the height is
    // 1080, the width 1440, x 240 and y 0; 1440 is no multiple of 640, so the result is not crisp.
    if (wideBy >= tallBy) {
        rect.height = drawable.height;
        rect.width = static_cast<int>(tallBy / picture.height);
    } else {
        rect.width = drawable.width;
        rect.height = static_cast<int>(wideBy / picture.width);
    }
    rect.x = (drawable.width - rect.width) / 2;
    rect.y = (drawable.height - rect.height) / 2;
    rect.crisp = rect.width > 0 && rect.height > 0 && rect.width % picture.width == 0 &&
                 rect.height % picture.height == 0 &&
                 rect.width / picture.width == rect.height / picture.height;
    return rect;
}

}  // namespace platform::sdl
