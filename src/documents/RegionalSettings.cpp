// SPDX-License-Identifier: Apache-2.0
#include "documents/RegionalSettings.h"

namespace mixtal::documents {

namespace {
constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";
}  // namespace

// The struct's member defaults are the United States settings, so nothing is set here.
RegionalSettings EnUsRegionalSettings() {
    return RegionalSettings{};
}

RegionalSettings DeDeRegionalSettings() {
    // Starts from the defaults and changes only what differs; negativeSign and
    // negativeCurrencyForm stay default, giving -1.234,56 €.
    RegionalSettings settings;
    settings.decimalSeparator = ",";
    settings.thousandsSeparator = ".";
    settings.currencySymbol = "€";
    settings.currencyPosition = CurrencyPosition::AfterNumber;
    settings.currencySpacing = kNoBreakSpace;
    return settings;
}

RegionalSettings FrFrRegionalSettings() {
    RegionalSettings settings;
    settings.decimalSeparator = ",";
    // Groups are split by a narrow no-break space, so a number such as 1 234,56 is never broken
    // across lines.
    settings.thousandsSeparator = kNarrowNoBreakSpace;
    settings.currencySymbol = "€";
    settings.currencyPosition = CurrencyPosition::AfterNumber;
    settings.currencySpacing = kNoBreakSpace;
    return settings;
}

// Names must match exactly, case included: "de_de" or "de_DE.UTF-8" give nothing.
std::optional<RegionalSettings> RegionalSettingsByName(std::string_view localeName) {
    if (localeName == "en_US") {
        return EnUsRegionalSettings();
    }
    if (localeName == "de_DE") {
        return DeDeRegionalSettings();
    }
    if (localeName == "fr_FR") {
        return FrFrRegionalSettings();
    }
    return std::nullopt;
}

}  // namespace mixtal::documents
