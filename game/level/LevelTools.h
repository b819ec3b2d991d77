#pragma once
// The level author's maintenance commands, on level files (`zoo level ...`).
//   RenameSaveables  - SaveableObjectsHelper.RenameAllSaveableObjects on a loaded level, carried
//                      into its tree: the new names, the parents' paths and every reference to
//                      an object or component follow the renamed objects
//   RunLevelCommand  - `rename FILE` (rewrites the file), `check FILE` (CheckForSameNames),
//                      `fill-rooms FILE` (ZooInfo.GetRoomsInChildren on every registry,
//                      RoomsFill.h; rewrites the file),
//                      `setup-cash FILE` (MoneyKeeper.SetupCash on every pile, CashSetup.h;
//                      rewrites the file) and `--help`; prints every line the operation logs,
//                      whatever the game's log level
//
// Exit statuses: 0 done, 1 `check` found a shared name, 2 a bad file or command (the file is then
// left as it was).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/level/LevelFile.h"

namespace Game {

class LoadedLevel;

// The rename's changes, "<old path> -> <new name>", in hierarchy order; throws LevelLoadError
// when the level has no SaveableObjectsHelper, when a saveable object is not one the file lists
// (a part of a template copy or of a look), or when a reference would no longer name one object.
std::vector<std::string> RenameSaveables(LoadedLevel& level);

int RunLevelCommand(const std::vector<std::string>& arguments, const LevelCatalogue& catalogue, std::ostream& out,
                    std::ostream& err);

} // namespace Game
