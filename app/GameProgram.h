#pragma once
// The program: reads the command line, sets up the platform (folders, preference store, host, backend, sound),
// builds the start scene and runs the frame loop until the window closes or the set frames or seconds are done.
// Prints one line per start-up milestone on standard output, so scripts and tests can follow it:
//   "loading N%"  each value the loading bar shows
//   "started money=M level=L"  the game started with the main screen open
//   "saved t=T money=M"  progress made durable (T: game seconds)
//   "stopped: <reason>"  start-up could not go on (also on standard error and in the log)
// Exit status: 0 done, 1 start-up failed, the platform could not start or progress could not be saved, 2 a bad
// option or no content, 3 the data folder is in use by another running program.
int RunProgram(int argc, char** argv);

// The start scene's file in the content folder.
inline constexpr const char* kStartSceneFile = "Game.scene.json";
