// SPDX-License-Identifier: Apache-2.0
#pragma once
// The parts of the user's regional settings that number texts depend on. The desktop program
// fills this from the system locale; tests and the command-line program use a fixed one. All
// texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace mixtal::documents {

enum class CurrencyPosition {
    BeforeNumber,  // $1.00
    AfterNumber,   // 1,00 €
};

enum class NegativeCurrencyForm {
    LeadingMinus,       // -$1.00, -1,00 €
    MinusBeforeNumber,  // $-1.00, -1,00 €
    Parentheses,        // ($1.00), (1,00 €)
};

struct RegionalSettings {
    std::string decimalSeparator = ".";
    std::string thousandsSeparator = ",";
    std::string negativeSign = "-";
    std::string currencySymbol = "$";
    CurrencyPosition currencyPosition = CurrencyPosition::BeforeNumber;
    std::string currencySpacing;  // between symbol and number: "", " " or a no-break space
    NegativeCurrencyForm negativeCurrencyForm = NegativeCurrencyForm::LeadingMinus;
};

// United States English: 1,234.56 and -$1,234.56.
RegionalSettings EnUsRegionalSettings();

// Germany: 1.234,56 and -1.234,56 € (no-break space before the symbol).
RegionalSettings DeDeRegionalSettings();

// France: 1 234,56 and -1 234,56 € (narrow no-break space between groups, no-break space before
// the symbol).
RegionalSettings FrFrRegionalSettings();

// The settings above by locale name ("en_US", "de_DE", "fr_FR"); nothing for any other name.
std::optional<RegionalSettings> RegionalSettingsByName(std::string_view localeName);

}  // namespace mixtal::documents
