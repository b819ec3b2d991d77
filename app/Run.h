#pragma once
// One run of the zoo executable: parse the flags, pick the mode, return the exit status.
//   0 fine, 1 a failed scenario check or run error, 2 bad flags, a script that can't be read or
//   parsed, or an error that ended the run (told on err, with the file where there is one).

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace app
