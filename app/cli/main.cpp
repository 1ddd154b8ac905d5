// SPDX-License-Identifier: Apache-2.0
// mixtal-cli: the headless front end. The first argument names the command; each command
// lives in its own file.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/BlendCommand.h"
#include "cli/CliError.h"
#include "lp/NumberText.h"
#include "cli/PathsCommand.h"
#include "documents/RegionalSettings.h"
#include "cli/SolveCommand.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: mixtal-cli solve MODEL.MPS [--grade | --acre] [--set 'CODE>=V']... [--then "
           "'CODE<=V' | --then solve]...\n"
           "                        [--max-grade] [--trace DIR] [--json]\n"
           "                        [--design-temp F [--material-system S] [--cap-salt-out]]\n"
           "       mixtal-cli paths\n"
           "       mixtal-cli blend [--example] --group NAME --grade N-P-K | --acre 'CODE=V,...' "
           "[--acres A]\n"
           "                        [--language EN|FR|ES|DE|RU] [--print DIR]\n"
           "                        [--design-temp F [--material-system S] [--cap-salt-out]]\n";
}

std::string TextOr(const char* text, const std::string& fallback) {
    return text != nullptr && text[0] != '\0' ? std::string(text) : fallback;
}

// The documents' numbers and currency as the user's locale writes them; a locale without a
// currency (the "C" locale) writes them as United States English.
mixtal::documents::RegionalSettings RegionalSettingsOf(const std::lconv& conventions) {
    using mixtal::documents::CurrencyPosition;
    using mixtal::documents::NegativeCurrencyForm;
    mixtal::documents::RegionalSettings settings = mixtal::documents::EnUsRegionalSettings();
    if (conventions.currency_symbol == nullptr || conventions.currency_symbol[0] == '\0') {
        return settings;
    }
    settings.decimalSeparator = TextOr(conventions.decimal_point, settings.decimalSeparator);
    settings.thousandsSeparator =
        TextOr(conventions.mon_thousands_sep, TextOr(conventions.thousands_sep, ""));
    settings.negativeSign = TextOr(conventions.negative_sign, settings.negativeSign);
    settings.currencySymbol = conventions.currency_symbol;
    settings.currencyPosition = conventions.p_cs_precedes == 0 ? CurrencyPosition::AfterNumber
                                                               : CurrencyPosition::BeforeNumber;
    settings.currencySpacing = conventions.p_sep_by_space == 1 ? "\u00A0" : "";
    switch (conventions.n_sign_posn) {
        case 0:
            settings.negativeCurrencyForm = NegativeCurrencyForm::Parentheses;
            break;
        case 4:
            settings.negativeCurrencyForm = NegativeCurrencyForm::MinusBeforeNumber;
            break;
        default:
            settings.negativeCurrencyForm = NegativeCurrencyForm::LeadingMinus;
            break;
    }
    return settings;
}

// Numbers typed by the user may use the regional decimal separator, as in the window; the
// documents follow the regional number and currency formats.
mixtal::documents::RegionalSettings UseRegionalSettings() {
    std::setlocale(LC_ALL, "");
    mixtal::documents::RegionalSettings settings = mixtal::documents::EnUsRegionalSettings();
    if (const std::lconv* conventions = std::localeconv(); conventions != nullptr) {
        if (conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0') {
            mixtal::lp::SetDecimalSeparator(conventions->decimal_point[0]);
        }
        settings = RegionalSettingsOf(*conventions);
    }
    std::setlocale(LC_ALL, "C");
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    const mixtal::documents::RegionalSettings settings = UseRegionalSettings();
    if (argc < 2) {
        PrintUsage(std::cerr);
        return mixtal::cli::kExitBadInput;
    }
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "solve") {
        return mixtal::cli::RunSolveCommand(arguments, std::cout, std::cerr);
    }
    if (command == "blend") {
        return mixtal::cli::RunBlendCommand(arguments, settings, std::cout, std::cerr);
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
