// SPDX-License-Identifier: Apache-2.0
// mixtal-cli: the headless front end. The commands live in the command library (see
// cli/MixtalCli.h); here the program takes the regional settings of its locale.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/MixtalCli.h"
#include "documents/RegionalSettings.h"
#include "lp/NumberText.h"

namespace {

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

// Model files may use the regional decimal separator, as in the window (numbers given on the
// command line always use "."); the documents follow the regional number and currency formats.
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
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return mixtal::cli::RunMixtalCli(arguments, settings, std::cin, std::cout, std::cerr);
}
