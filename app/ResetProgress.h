#pragma once
// `zoo --reset-progress`: clears the player's stored progress and keeps their settings.
//   ResetProgressCommand - asks on a terminal first (unless `yes`), refuses without one, then
//                          clears the progress (Game::ClearProgress) in `file` and commits it;
//                          returns the exit status (0 cleared or nothing stored, 1 declined or
//                          the store could not be opened or written, 2 no terminal to ask on)
//
// A store it cannot open or write is left as it is: the clearing is one transaction.

#include <filesystem>
#include <iosfwd>

namespace app {

struct ResetAnswer {
    std::istream& in;  // where the answer is read
    bool terminal;     // `in` is a person's terminal
};

int ResetProgressCommand(const std::filesystem::path& file, bool yes, ResetAnswer answer, std::ostream& out,
                         std::ostream& err);

} // namespace app
