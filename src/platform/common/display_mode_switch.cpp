/*
 * Asks for the requested depth first, then once more at the desktop's depth, only when that is
 * known and differs.
 */
#include "platform/common/display_mode_switch.h"

namespace platform::common {

bool switchDisplayMode(int width, int height, int bitsPerPixel, int desktopBits, const ModeRequest& request) {
    if (request(width, height, bitsPerPixel)) return true;
    return desktopBits > 0 && desktopBits != bitsPerPixel && request(width, height, desktopBits);
}

}  // namespace platform::common
