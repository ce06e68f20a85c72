#include "shell/game.h"

#include <GL/gl.h>

#include "shell/window.h"

namespace {
Game* theGame = nullptr;
}

Game::Game() { theGame = this; }

Game::~Game() {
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

    fighter.load("data/fighter.bmp");
    fighterMask.load("data/fightermask.bmp");
    fighterRight.load("data/fighter_right.bmp");
    fighterMaskRight.load("data/fightermask_right.bmp");
    fighterDown.load("data/fighter_down.bmp");
    fighterDownMask.load("data/fighter_down_mask.bmp");
    fighterUp.load("data/fighter_up.bmp");
    fighterUpMask.load("data/fighter_up_mask.bmp");
    wmage.load("data/wmage.bmp");

    overworld.loadTileSet();

    glyphSheet.load("data/Font.bmp");
    font.build(glyphSheet.id);

    music.open("data/midi/Vardel1Prelude.mid");
    music.play(windowHandle);

    facing = 0;
    return true;
}
