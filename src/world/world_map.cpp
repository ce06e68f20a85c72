#include "world/world_map.h"

#include <algorithm>
#include <cmath>

namespace {

// The cells of a map of columns x lines that the current projection and modelview put inside
// the view, for a view whose pixel is at least half a map unit wide (the game's is one). A
// transform other than scale and shift along the axes (which the game never sets) shows any cell.
// A cell left out overlaps the view by a quarter unit at most, so it covers no pixel centre: the
// picture is the one drawing every cell would give.
WorldMap::CellRange visibleCells(int columns, int lines) {
    columns = std::max(columns, 0);
    lines = std::max(lines, 0);
    const WorldMap::CellRange all{0, columns, 0, lines};
    GLfloat projection[16];
    GLfloat modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Column-major: clip = projection * modelview * (x, y, 0, 1).
    GLfloat m[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            GLfloat sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += projection[4 * k + row] * modelview[4 * column + k];
            m[4 * column + row] = sum;
        }
    if (m[1] != 0.0f || m[4] != 0.0f || m[3] != 0.0f || m[7] != 0.0f || m[15] != 1.0f || m[0] == 0.0f ||
        m[5] == 0.0f)
        return all;
    // Clip x and y run from -1 to 1 across the view.
    const float xA = (-1.0f - m[12]) / m[0], xB = (1.0f - m[12]) / m[0];
    const float yA = (-1.0f - m[13]) / m[5], yB = (1.0f - m[13]) / m[5];
    constexpr float Slack = 0.25f;
    const float left = std::min(xA, xB) + Slack, right = std::max(xA, xB) - Slack;
    const float top = std::min(yA, yB) + Slack, bottom = std::max(yA, yB) - Slack;
    const auto first = [](float from, int count) {  // the first cell whose far edge passes from
        const float cell = std::floor(from / WorldMap::CellSize);
        return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count)));
    };
    const auto last = [](float to, int count) {  // one past the last cell whose near edge is before to
        const float cell = std::ceil(to / WorldMap::CellSize);
        return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count)));
    };
    return {first(left, columns), last(right, columns), first(top, lines), last(bottom, lines)};
}

}  // namespace

WorldMap::WorldMap() : cells{} {}

void WorldMap::loadTileSet() {
    for (std::size_t i = 0; i < TileImageCount; ++i) tileTextures[i].load(TileImages[i]);
}

void WorldMap::draw() const {
    // Only the cells on screen: what lies outside the view would draw nothing.
    const CellRange range = visibleCells(length, width);
    if (range.firstColumn >= range.lastColumn || range.firstLine >= range.lastLine) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    // Cells never overlap, so the order they are drawn in changes no pixel. Each tile image is
    // bound once for all its cells (a change of texture costs far more than a cell), the black
    // cells first; the image of the last textured cell of the column-by-column order is drawn
    // last, so what stays bound and the colour left current are those drawing the cells one by
    // one would leave.
    // cell() answers 0 outside the grid, so even a length or width set past the capacity by hand
    // draws black there instead of reading beyond the cells.
    const auto imageAt = [this](int column, int line) { return tileImageOf(cell(column, line)); };
    int lastImage = -1;  // the image of the last textured cell
    for (int column = range.lastColumn - 1; column >= range.firstColumn && lastImage < 0; --column)
        for (int line = range.lastLine - 1; line >= range.firstLine && lastImage < 0; --line)
            lastImage = imageAt(column, line);
    const bool endsBlack = imageAt(range.lastColumn - 1, range.lastLine - 1) < 0;

    // Every cell lies at depth 0 and none overlaps another, so the depth test passes every map
    // fragment drawn first in a frame: it is off while the map is drawn, which spares the
    // rasterizer a depth read and write for each pixel.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.0f, 0.0f, 0.0f);
    drawCells(range, -1);
    if (lastImage >= 0) {
        glEnable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        for (int image = 0; image < static_cast<int>(TileImageCount); ++image) {
            if (image == lastImage) continue;
            glBindTexture(GL_TEXTURE_2D, tileTextures[image].id);
            drawCells(range, image);
        }
        glBindTexture(GL_TEXTURE_2D, tileTextures[lastImage].id);
        drawCells(range, lastImage);
        glDisable(GL_TEXTURE_2D);
        if (endsBlack) glColor3f(0.0f, 0.0f, 0.0f);
    }
    if (depth) glEnable(GL_DEPTH_TEST);
}

void WorldMap::drawCells(const CellRange& range, int image) const {
    bool begun = false;
    for (int column = range.firstColumn; column < range.lastColumn; ++column) {
        for (int line = range.firstLine; line < range.lastLine; ++line) {
            if (tileImageOf(cell(column, line)) != image) continue;
            if (!begun) glBegin(GL_QUADS);
            begun = true;
            const int x0 = CellSize * column;
            const int x1 = x0 + CellSize;
            const int y0 = CellSize * line;
            const int y1 = y0 + CellSize;
            if (image < 0) {  // the corners in the order a rectangle takes them
                glVertex2i(x0, y0);
                glVertex2i(x1, y0);
                glVertex2i(x1, y1);
                glVertex2i(x0, y1);
                continue;
            }
            // t = 1, the picture's top row, at the top of the cell on screen.
            glTexCoord2f(1.0f, 0.0f);
            glVertex2i(x1, y1);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2i(x1, y0);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2i(x0, y0);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2i(x0, y1);
        }
    }
    if (begun) glEnd();
}
