// A picture file uploaded as one GL texture.
#pragma once

#include <GL/gl.h>

#include "render/dib_decoder.h"

class Texture {
  public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Releases nothing in GL: the game's textures live as long as its GL context.
    virtual ~Texture();

    // Decodes the bitmap at path and uploads it as a new 2D texture (24-bit RGB, linear filtering,
    // no mipmaps, rows read unpadded whatever the width) bound to GL_TEXTURE_2D, storing its name
    // in id. Returns 1 on success. On failure
    // returns 0, leaves id as it was and shows "Failed to load <path>" (caption "ERROR", Ok with
    // the exclamation icon), after any box the decoder showed. Needs a current GL context.
    int load(const char* path);

    // The decoded picture at path, or null: silently when path is null or the file cannot be
    // opened for reading, after the decoder's own box when it cannot be decoded. Caller owns it.
    static ImageData* loadBitmap(const char* path);

    GLuint id = 0;  // 0 until the first successful load: binding it then unbinds textures
};
