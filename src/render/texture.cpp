#include "render/texture.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/platform.h"

Texture::~Texture() = default;

ImageData* Texture::loadBitmap(const char* path) {
    if (!path) return nullptr;
    std::FILE* file = std::fopen(path, "r");
    if (!file) return nullptr;
    std::fclose(file);
    return loadDibImage(path);
}

int Texture::load(const char* path) {
    int result = 1;
    const std::unique_ptr<ImageData> image(loadBitmap(path));
    if (image) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // The decoder's rows are exactly width * 3 bytes, with no fill: read them as they are, so a
        // width that is not a multiple of 4 shows upright and nothing is read past the pixels.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image->pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // the default, for any other upload
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        result = 0;
    }
    if (!result) {
        const std::string text = std::string("Failed to load ") + (path ? path : "");
        platform::messageBox(nullptr, text.c_str(), "ERROR",
                             platform::box::Ok | platform::box::IconExclamation);
    }
    return result;
}
