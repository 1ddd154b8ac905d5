// mixtal-cli: the headless front end.

#include <iostream>
#include <string>

#include "PathsCommand.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "paths" && argc == 2)
            return mixtal::cli::RunPathsCommand(std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "mixtal-cli: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: mixtal-cli paths\n";
    return 2;
}
