// The one Game of the run: owner of every loaded resource (textures, font, music, overworld).
// Screen state lives outside it, in program-wide storage of each screen, and survives the
// switch between window and full screen.
//
// Where the members are defined: construction, current() and init() in shell/game.cpp;
// numberText() in shell/number_text.cpp; drawFrame() in screens/frame_dispatcher.cpp;
// drawHowToPlay() in screens/how_to_play.cpp; worldFrame() and loadMap() in world/world_view.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "music/midi_player.h"
#include "render/font.h"
#include "render/texture.h"
#include "world/world_map.h"

class Game {
  public:
    // Touches no file, no OpenGL state and no device: everything is loaded by init.
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The Game of the run, for the screens, which reach its font and textures; null when none.
    static Game* current();

    // Loads everything that needs the rendering context; again after every switch between window
    // and full screen. Always true.
    bool init();
    // Draws one frame into the back buffer: the dispatcher. Always 1.
    int drawFrame();
    // The how-to-play page; returns the dispatcher's next screen state.
    std::int32_t drawHowToPlay();
    // One frame of the overworld.
    int worldFrame();
    // Reads the map file into the overworld; the result is ignored.
    void loadMap(const std::string& path);
    // An integer in decimal, as a stream writes it.
    static std::string numberText(int value);

    // Declaration order is construction order; destruction runs the other way.
    WorldMap overworld;
    MidiPlayer music;
    std::int32_t facing = 0;  // a Facing value, changed only by the world view
    Texture fighter;
    Texture fighterMask;
    Texture fighterMaskRight;
    Texture fighterRight;
    Texture fighterUp;
    Texture fighterUpMask;
    Texture fighterDown;
    Texture fighterDownMask;
    Texture wmage;
    Font font;
    Texture glyphSheet;
};
