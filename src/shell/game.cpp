/*
 * Keeps one current-Game pointer, which construction sets and destruction clears, and loads a
 * Game's OpenGL state and resources in init.
 */
#include "shell/game.h"

#include <GL/gl.h>

#include "data_files.h"
#include "shell/window.h"

namespace {
Game* theGame = nullptr;
}

Game::Game() { theGame = this; }

Game::~Game() {
    // Clears the pointer only while it still names this Game, so destroying an older Game leaves a
    // newer one current.
    if (theGame == this) theGame = nullptr;
}

Game* Game::current() { return theGame; }

bool Game::init() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    fighter.load(datafiles::Fighter);
    fighterMask.load(datafiles::FighterMask);
    fighterRight.load(datafiles::FighterRight);
    fighterMaskRight.load(datafiles::FighterMaskRight);
    fighterDown.load(datafiles::FighterDown);
    fighterDownMask.load(datafiles::FighterDownMask);
    fighterUp.load(datafiles::FighterUp);
    fighterUpMask.load(datafiles::FighterUpMask);
    wmage.load(datafiles::Wmage);

    overworld.loadTileSet();

    glyphSheet.load(datafiles::GlyphSheet);
    // The font is built from the glyph sheet's texture id, so the sheet must be loaded first.
    font.build(glyphSheet.id);

    music.open(datafiles::Tune);
    music.play(windowHandle);

    facing = 0;
    return true;
}
