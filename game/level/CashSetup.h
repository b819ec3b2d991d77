#pragma once
// The level tool `zoo level setup-cash FILE`: MoneyKeeper.SetupCash on every keeper of a level
// file, carried into its tree.
//   SetupCashInLevel - each keeper listed in the file with switched-on Cash models below it: the
//                      models turned a little about the vertical (their "rotation"), listed in
//                      the keeper's "cashModels" by path, lowest first, and switched off
//                      ("active": false), since a pile shows its models only as money arrives
//
// A keeper with no switched-on model below it is left as it is (so running the tool again on a
// finished pile changes nothing). The angles come from a fixed seed, so the same file gives the
// same result.

#include <string>
#include <vector>

namespace Game {

class LoadedLevel;

// One line per keeper, "<keeper path>: <n> cash models" or "<keeper path>: no switched-on cash
// models, left as it is"; throws LevelLoadError when a keeper or one of its models is not an
// object the file lists (a part of a template copy or of a look).
std::vector<std::string> SetupCashInLevel(LoadedLevel& level);

} // namespace Game
