// SPDX-License-Identifier: Apache-2.0
#include "documents/NumberDisplay.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

#include "documents/DecimalDigits.h"

namespace mixtal::documents {

namespace {

using detail::DecimalDigits;
using detail::TieRule;

// Enough digits to hold every double that came from a decimal of up to 15 digits exactly,
// few enough to hide the binary representation error of such a value.
constexpr int kDisplayReadDigits = 15;

// Rejects a significant-digit count outside 1 to 15 or a decimal count outside 0 to 20 with
// std::out_of_range. Callers run this before testing the value, so bad counts throw even for INF
// or NAN.
void CheckDigitArguments(int significantDigits, int decimals) {
    if (significantDigits < 1 || significantDigits > kMaxSignificantDigits) {
        throw std::out_of_range("number display: significant digits " +
                                std::to_string(significantDigits) + " outside 1 to " +
                                std::to_string(kMaxSignificantDigits));
    }
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw std::out_of_range("number display: decimals " + std::to_string(decimals) +
                                " outside 0 to " + std::to_string(kMaxDecimals));
    }
}

// Called only for values that are not finite. NaN is tested first, so the sign test only ever sees
// an infinity.
std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

// The value rounded by the display rule and its magnitude written out; `negative` tells
// whether a minus belongs in front (never for a value that rounds to zero).
struct RoundedMagnitude {
    std::string text;
    bool negative = false;
};

// Rounds to significant digits first, then to decimals. Example: 7.6336 with 2 digits becomes 7.6,
// then 7.60 with 2 decimals. A carry can add an integer digit: 999999.7 with 6 digits becomes
// 1000000, which has 7 integer digits and so is written in exponent form.
RoundedMagnitude RoundForDisplay(double value, int significantDigits, int decimals,
                                 const RegionalSettings& settings, std::string_view groupSeparator,
                                 TieRule rule = TieRule::AwayFromZero) {
    DecimalDigits number = detail::ToDecimalDigits(value, kDisplayReadDigits);
    detail::RoundToSignificantDigits(number, significantDigits, rule);
    const int integerDigits = number.exponent + 1;
    // A zero skips the exponent test, so it is always written in fixed point.
    if (!number.IsZero() && integerDigits > significantDigits) {
        return {detail::ExponentMagnitude(number, settings.decimalSeparator), number.negative};
    }
    // This step can only cut further or pad with zeros. Example: 65.02 with 3 digits and no
    // decimals becomes 65.0 and then "65".
    detail::RoundToDecimals(number, decimals, rule);
    return {detail::FixedMagnitude(number, decimals, settings.decimalSeparator, groupSeparator),
            number.negative};
}

std::string WithCurrency(const std::string& magnitude, bool negative,
                         const RegionalSettings& settings) {
    const bool before = settings.currencyPosition == CurrencyPosition::BeforeNumber;
    const std::string& symbol = settings.currencySymbol;
    const std::string& spacing = settings.currencySpacing;
    // Puts the symbol before or after the number with the regional spacing. With "$", no spacing
    // and the symbol before: Parentheses gives "($12.00)", MinusBeforeNumber gives "$-12.00" and
    // LeadingMinus gives "-$12.00".
    auto compose = [&](const std::string& number) {
        return before ? symbol + spacing + number : number + spacing + symbol;
    };
    if (!negative) {
        return compose(magnitude);
    }
    switch (settings.negativeCurrencyForm) {
        case NegativeCurrencyForm::Parentheses:
            return "(" + compose(magnitude) + ")";
        case NegativeCurrencyForm::MinusBeforeNumber:
            return compose(settings.negativeSign + magnitude);
        case NegativeCurrencyForm::LeadingMinus:
            // LeadingMinus falls through to the return after the switch, which also serves any
            // other enum value.
            break;
    }
    return settings.negativeSign + compose(magnitude);
}

bool IsBlank(char c) {
    // Only spaces and tabs are trimmed, so a text with a newline is not a number.
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    // std::isdigit is undefined for negative char values, hence the cast to unsigned char.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Moves past a run of digits, appending them to `out`; returns how many there were.
std::size_t TakeDigits(std::string_view text, std::size_t& pos, std::string& out) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        out.push_back(text[pos++]);
    }
    return pos - start;
}

// Rewrites a regional number text in the C form that std::from_chars reads, or nothing when
// the text is not a number.
std::optional<std::string> CanonicalNumberText(std::string_view text,
                                               const RegionalSettings& settings) {
    std::string out;
    std::size_t pos = 0;
    // An ASCII '+' or '-' is always accepted; the regional minus sign is accepted too, and may be
    // longer than one character.
    if (text.starts_with('+')) {
        pos = 1;
    } else if (text.starts_with('-')) {
        out.push_back('-');
        pos = 1;
    } else if (!settings.negativeSign.empty() && text.starts_with(settings.negativeSign)) {
        out.push_back('-');
        pos = settings.negativeSign.size();
    }
    // Digits on either side of the separator count together. So "5," and ",5" read as numbers, but
    // a separator alone does not.
    std::size_t mantissaDigits = TakeDigits(text, pos, out);
    const std::string_view separator = settings.decimalSeparator;
    // Example with a comma separator: "-1,5e3" becomes "-1.5e3". With "1.000,5" the '.' is left
    // unread, so the check at 310 refuses it, and thousands separators are never read.
    if (!separator.empty() && text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        out.push_back('.');
        mantissaDigits += TakeDigits(text, pos, out);
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        out.push_back('e');
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            out.push_back(text[pos++]);
        }
        // An exponent marker without digits, as in "1e" or "1e+", is not a number.
        if (TakeDigits(text, pos, out) == 0) {
            return std::nullopt;
        }
    }
    // Any trailing text, such as a unit in "12kg", makes the whole box unreadable.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return out;
}

// The display rule's text of a number with the regional minus sign; "INF", "-INF" or "NAN" for
// no number.
std::string SignedFixed(double value, int significantDigits, int decimals,
                        const RegionalSettings& settings, std::string_view groupSeparator,
                        TieRule rule) {
    CheckDigitArguments(significantDigits, decimals);
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const RoundedMagnitude rounded =
        RoundForDisplay(value, significantDigits, decimals, settings, groupSeparator, rule);
    // The regional minus sign replaces '-'. RoundForDisplay never marks a value that rounds to
    // zero as negative.
    return rounded.negative ? settings.negativeSign + rounded.text : rounded.text;
}

}  // namespace

std::string FormatFixed(double value, int significantDigits, int decimals,
                        const RegionalSettings& settings, DigitGrouping grouping) {
    // Without grouping the separator is empty, so no thousands separators are written.
    const std::string_view groupSeparator = grouping == DigitGrouping::Thousands
                                                ? std::string_view(settings.thousandsSeparator)
                                                : std::string_view();
    return SignedFixed(value, significantDigits, decimals, settings, groupSeparator,
                       TieRule::AwayFromZero);
}

std::string FormatFixedDown(double value, int significantDigits, int decimals,
                            const RegionalSettings& settings) {
    // The hair lets a computed 9.9999999999 show as 10. Down then cuts 9.6 to "9". No grouping is
    // applied here.
    return SignedFixed(value + kRoundingHair, significantDigits, decimals, settings, {},
                       TieRule::Down);
}

double RoundDown(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Uses the same 15-digit reading and hair as FormatFixedDown, so this number agrees with the
    // text that function shows.
    DecimalDigits number = detail::ToDecimalDigits(value + kRoundingHair, kDisplayReadDigits);
    detail::RoundToDecimals(number, decimals, TieRule::Down);
    return detail::ToDouble(number);
}

std::string FormatCurrency(double value, int significantDigits, int decimals,
                           const RegionalSettings& settings) {
    CheckDigitArguments(significantDigits, decimals);
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const RoundedMagnitude rounded =
        RoundForDisplay(value, significantDigits, decimals, settings, settings.thousandsSeparator);
    return WithCurrency(rounded.text, rounded.negative, settings);
}

std::optional<double> ParseNumber(std::string_view text, const RegionalSettings& settings) {
    const std::optional<std::string> canonical = CanonicalNumberText(TrimBlanks(text), settings);
    if (!canonical) {
        return std::nullopt;
    }
    double value = 0;
    // std::from_chars reports an out-of-range result for a text such as "1e400", so that text
    // gives nothing.
    const auto result =
        std::from_chars(canonical->data(), canonical->data() + canonical->size(), value);
    // The whole canonical text must be read; otherwise there is no number.
    if (result.ec != std::errc{} || result.ptr != canonical->data() + canonical->size()) {
        return std::nullopt;
    }
    return value;
}

std::string InvalidFloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

}  // namespace mixtal::documents
