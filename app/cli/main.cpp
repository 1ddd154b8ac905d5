// mixtal-cli: the headless front end. The first argument names the command; each command
// lives in its own file.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "CliError.h"
#include "NumberText.h"
#include "PathsCommand.h"
#include "SolveCommand.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: mixtal-cli solve MODEL.MPS [--grade | --acre] [--set 'CODE>=V']... [--then "
           "'CODE<=V' | --then solve]...\n"
           "                        [--max-grade] [--trace DIR] [--json]\n"
           "       mixtal-cli paths\n";
}

// Numbers typed by the user may use the regional decimal separator, as in the window.
void UseRegionalSeparator() {
    std::setlocale(LC_ALL, "");
    if (const std::lconv* conventions = std::localeconv(); conventions != nullptr &&
                                                           conventions->decimal_point != nullptr &&
                                                           conventions->decimal_point[0] != '\0') {
        mixtal::lp::SetDecimalSeparator(conventions->decimal_point[0]);
    }
    std::setlocale(LC_ALL, "C");
}

}  // namespace

int main(int argc, char** argv) {
    UseRegionalSeparator();
    if (argc < 2) {
        PrintUsage(std::cerr);
        return mixtal::cli::kExitBadInput;
    }
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "solve") {
        return mixtal::cli::RunSolveCommand(arguments, std::cout, std::cerr);
    }
    if (command == "paths") {
        if (!arguments.empty()) {
            std::cerr << "mixtal-cli: paths takes no arguments\n";
            return mixtal::cli::kExitBadInput;
        }
        try {
            return mixtal::cli::RunPathsCommand(std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::cerr << "mixtal-cli: " << error.what() << '\n';
            return mixtal::cli::kExitBadInput;
        }
    }
    if (command == "--help" || command == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    std::cerr << "mixtal-cli: unknown command '" << command << "'\n";
    PrintUsage(std::cerr);
    return mixtal::cli::kExitBadInput;
}
