#pragma once
// The level tool `zoo level fill-rooms FILE`: ZooInfo.GetRoomsInChildren on every registry of a
// level file, carried into its tree.
//   FillRoomsInLevel - each registry listed in the file: its "_aviaries" and "ToiletRooms" become
//                      the paths of the aviaries and toilet rooms below it, switched-off ones
//                      included, in hierarchy order
//
// Running it again on a filled file finds the same lists, so nothing changes.

#include <string>
#include <vector>

namespace Game {

class LoadedLevel;

// One line per registry, "<registry path>: <n> aviaries, <m> toilet rooms", or "<registry path>:
// rooms already listed, left as it is" when both lists were already right; throws LevelLoadError
// when a registry or one of its rooms is not an object the file lists (a part of a template copy
// or of a look).
std::vector<std::string> FillRoomsInLevel(LoadedLevel& level);

} // namespace Game
