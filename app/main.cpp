/*
 * Passes the arguments, less the program name, to app::Run and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Run.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return app::Run(arguments, std::cout, std::cerr);
}
