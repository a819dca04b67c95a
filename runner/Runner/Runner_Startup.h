// One pass of the runner from start-up to a running game: the subsystem
// initialisers, the logged start-up sequence and the loading of the game.
#pragma once

// The fixed initialiser list; always true.
bool InitSubsystems();
// The logged start-up sequence, from the banner to the first room. Stops
// early on failure, leaving the frame loop stopped. Without a game the
// process ends with code 1 (or, started by another game, the game ends).
void Runner_Startup();
// Loads the game data, prepares it and starts the game; false when loading
// or preparing failed.
bool DoTheWork();
