#include <iostream>
#include <string>
#include <vector>

#include "ErrorBoundary.h"
#include "Run.h"

int main(int argc, char** argv)
{
    // What even Run's error boundary can't catch still ends with a message and a status.
    app::ExitOnTerminate();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return app::Run(arguments, std::cout, std::cerr);
}
