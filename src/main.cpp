/*
 * Passes the command line to game::Main, whose result becomes the exit status.
 */
#include "game/base/Main.h"

int main(int argc, char** argv) { return game::Main::run(argc, argv); }
