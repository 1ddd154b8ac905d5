// SPDX-License-Identifier: Apache-2.0
#include "data/Filter.h"

#include <vector>

namespace mixtal::data {

// Base of the evaluation tree. Parse builds the nodes once, and Matches calls Eval on the root for
// each record.
struct Filter::Node {
    virtual ~Node() = default;
    virtual bool Eval(const FilterRecord& record) const = 0;
};

namespace {

enum class Op { Equal, NotEqual, Greater, Less };

// Turns the sign of a comparison into the operator's answer. Less is reached only through
// Parser::Mirror, because the tokenizer has no "<" operator.
bool Decide(Op op, int order) {
    switch (op) {
        case Op::Equal:
            return order == 0;
        case Op::NotEqual:
            return order != 0;
        case Op::Greater:
            return order > 0;
        case Op::Less:
            return order < 0;
    }
    return false;
}

int Order(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool IsTextType(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

bool IsNumberType(FieldType type) {
    return type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Float ||
           type == FieldType::Decimal;
}

// A null number field reads as 0; a null or empty text is no number.
std::optional<double> NumberOf(const Value& value, bool textField) {
    if (value.IsNull())
        return textField ? std::nullopt : std::optional<double>(0.0);
    if (value.IsText())
        return ParseFloat(value.Text());
    return value.NumberOrNull();
}

// All conditions of a chain of "and" in one node: a nested pair per "and" would recurse once per
// condition when tested and when freed, and a long filter text would run out of stack.
class AndNode final : public Filter::Node {
  public:
    explicit AndNode(std::vector<std::unique_ptr<Node>> conditions)
        : conditions_(std::move(conditions)) {}
    // Stops at the first failing condition, so later conditions are not read for that record.
    bool Eval(const FilterRecord& record) const override {
        for (const auto& condition : conditions_) {
            if (!condition->Eval(record))
                return false;
        }
        return true;
    }

  private:
    std::vector<std::unique_ptr<Node>> conditions_;
};

// Result of a condition between two literals, decided once while parsing.
class ConstantNode final : public Filter::Node {
  public:
    explicit ConstantNode(bool result) : result_(result) {}
    bool Eval(const FilterRecord&) const override { return result_; }

  private:
    bool result_;
};

// A text field against a text: exact comparison.
class TextCompareNode final : public Filter::Node {
  public:
    TextCompareNode(int field, Op op, std::string literal)
        : field_(field), op_(op), literal_(std::move(literal)) {}
    // A value that is not text, such as a null, compares as the empty string. The comparison is
    // byte by byte and case-sensitive.
    bool Eval(const FilterRecord& record) const override {
        Value scratch;
        const Value& value = record.FieldValue(field_, scratch);
        static const std::string kEmpty;
        const std::string& text = value.IsText() ? value.Text() : kEmpty;
        const int c = text.compare(literal_);
        return Decide(op_, c < 0 ? -1 : (c > 0 ? 1 : 0));
    }

  private:
    int field_;
    Op op_;
    std::string literal_;
};

// A field read as a number against a number; a text that is no number matches only "<>".
class NumberCompareNode final : public Filter::Node {
  public:
    NumberCompareNode(int field, bool textField, Op op, double literal)
        : field_(field), textField_(textField), op_(op), literal_(literal) {}
    bool Eval(const FilterRecord& record) const override {
        Value scratch;
        const auto number = NumberOf(record.FieldValue(field_, scratch), textField_);
        // With no number, "=" and ">" fail and "<>" succeeds; for example, text 'abc' against 5.
        if (!number)
            return op_ == Op::NotEqual;
        return Decide(op_, Order(*number, literal_));
    }

  private:
    int field_;
    bool textField_;
    Op op_;
    double literal_;
};

class DateTimeCompareNode final : public Filter::Node {
  public:
    DateTimeCompareNode(int field, Op op, DateTime literal)
        : field_(field), op_(op), literal_(literal) {}
    bool Eval(const FilterRecord& record) const override {
        Value scratch;
        const Value& value = record.FieldValue(field_, scratch);
        // A null or other non-date-time value ranks below every literal: "<>" and "<" hold, "="
        // and ">" do not.
        if (!value.IsDateTime())
            return op_ == Op::NotEqual || op_ == Op::Less;
        const DateTime t = value.Time();
        return Decide(op_, t < literal_ ? -1 : (t > literal_ ? 1 : 0));
    }

  private:
    int field_;
    Op op_;
    DateTime literal_;
};

// Value a null field takes when two fields are compared: a null text equals '' and a null number
// equals 0. Date-time and other types stay null and are left to CompareValues.
Value EmptyValueOf(FieldType type) {
    if (IsTextType(type))
        return std::string();
    if (type == FieldType::Bool)
        return false;
    if (IsNumberType(type))
        return 0.0;
    return {};
}

class FieldCompareNode final : public Filter::Node {
  public:
    FieldCompareNode(FilterField left, Op op, FilterField right)
        : left_(left), op_(op), right_(right) {}
    bool Eval(const FilterRecord& record) const override {
        Value scratchLeft;
        Value scratchRight;
        const Value& a = record.FieldValue(left_.index, scratchLeft);
        const Value& b = record.FieldValue(right_.index, scratchRight);
        // Each side's null is replaced by the empty value of its own field type before
        // CompareValues sees it.
        return Decide(op_, CompareValues(a.IsNull() ? EmptyValueOf(left_.type) : a,
                                         b.IsNull() ? EmptyValueOf(right_.type) : b));
    }

  private:
    FilterField left_;
    Op op_;
    FilterField right_;
};

enum class TokenKind { Name, Text, Number, Equal, NotEqual, Greater, End };

// position is the byte offset into the filter text used in error messages. bracketed marks a
// [name], which is always read as a field name even when it reads "and", "true" or "false".
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0;
    bool bracketed = false;
};

// One side of a condition. kind says which of field, text, number or flag holds it, and position
// points back to its token for errors.
struct Operand {
    enum class Kind { Field, Text, Number, Bool } kind = Kind::Text;
    FilterField field;
    std::string text;
    double number = 0;
    bool flag = false;
    std::size_t position = 0;
};

class Parser {
  public:
    // Tokenizes the whole text at once. The view and the resolver are only referenced, so both
    // must outlive the parser, as they do inside Filter::Parse.
    Parser(std::string_view text, const FilterFieldResolver& resolve)
        : text_(text), resolve_(resolve) {
        Tokenize();
    }

    // Grammar: condition { "and" condition }. Empty or blank text gives no root, which Matches
    // treats as matching every record. Example: "[Loc]='001' and Qty>5" gives an AndNode of two
    // conditions. A single condition is returned without the wrapper.
    std::unique_ptr<Filter::Node> ParseAll() {
        if (Peek().kind == TokenKind::End)
            return nullptr;
        std::vector<std::unique_ptr<Filter::Node>> conditions;
        conditions.push_back(ParseCondition());
        while (Peek().kind != TokenKind::End) {
            const Token& word = Next();
            // The joining word must be a bare "and" in any letter case; "[and]" is a field name
            // and fails here.
            if (word.kind != TokenKind::Name || word.bracketed || !EqualsNoCase(word.text, "and")) {
                Fail(word.position, "\"and\" expected");
            }
            conditions.push_back(ParseCondition());
        }
        if (conditions.size() == 1)
            return std::move(conditions.front());
        return std::make_unique<AndNode>(std::move(conditions));
    }

  private:
    [[noreturn]] void Fail(std::size_t position, const std::string& problem) const {
        throw FilterError(std::string(text_), position, problem);
    }

    // Never reads past tokens_, because Tokenize always appends an End token and Next stays on it
    // once reached.
    const Token& Peek() const { return tokens_[next_]; }
    const Token& Next() {
        const Token& token = tokens_[next_];
        if (token.kind != TokenKind::End)
            ++next_;
        return token;
    }

    void Tokenize() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
            } else if (c == '[') {
                // Everything up to the next ']' is the field name, blanks included, so brackets
                // cannot nest.
                const std::size_t close = text_.find(']', i + 1);
                if (close == std::string_view::npos)
                    Fail(i, "\"]\" missing");
                if (close == i + 1)
                    Fail(i, "empty field name");
                tokens_.push_back(
                    {TokenKind::Name, std::string(text_.substr(i + 1, close - i - 1)), i, true});
                i = close + 1;
            } else if (c == '\'') {
                std::string literal;
                std::size_t j = i + 1;
                for (;; ++j) {
                    if (j >= text_.size())
                        Fail(i, "closing quote missing");
                    // A doubled quote inside a literal stands for one quote: 'O''Neil' gives
                    // O'Neil, the reverse of QuotedStr.
                    if (text_[j] == '\'') {
                        if (j + 1 < text_.size() && text_[j + 1] == '\'') {
                            literal += '\'';
                            ++j;
                        } else {
                            break;
                        }
                    } else {
                        literal += text_[j];
                    }
                }
                tokens_.push_back({TokenKind::Text, std::move(literal), i, false});
                i = j + 1;
            } else if (c == '=') {
                tokens_.push_back({TokenKind::Equal, "=", i, false});
                ++i;
            } else if (c == '<') {
                // A lone "<" is an error, because "<>" is the only operator that starts with it.
                if (i + 1 >= text_.size() || text_[i + 1] != '>')
                    Fail(i, "\"<>\" expected");
                tokens_.push_back({TokenKind::NotEqual, "<>", i, false});
                i += 2;
            } else if (c == '>') {
                // Rejected explicitly so that ">=" does not read as ">" followed by "=".
                if (i + 1 < text_.size() && text_[i + 1] == '=')
                    Fail(i, "\">=\" is not allowed");
                tokens_.push_back({TokenKind::Greater, ">", i, false});
                ++i;
            } else if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
                std::size_t j = i + 1;
                while (j < text_.size() &&
                       ((text_[j] >= '0' && text_[j] <= '9') || text_[j] == '.')) {
                    ++j;
                }
                tokens_.push_back(
                    {TokenKind::Number, std::string(text_.substr(i, j - i)), i, false});
                i = j;
            } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
                std::size_t j = i + 1;
                while (j < text_.size() &&
                       ((text_[j] >= 'A' && text_[j] <= 'Z') ||
                        (text_[j] >= 'a' && text_[j] <= 'z') ||
                        (text_[j] >= '0' && text_[j] <= '9') || text_[j] == '_')) {
                    ++j;
                }
                tokens_.push_back({TokenKind::Name, std::string(text_.substr(i, j - i)), i, false});
                i = j;
            } else {
                Fail(i, std::string("unexpected character \"") + c + "\"");
            }
        }
        // End's position is the text's length, so errors at the end point one past the last
        // character.
        tokens_.push_back({TokenKind::End, "", text_.size(), false});
    }

    Operand ParseOperand() {
        const Token& token = Next();
        Operand operand;
        operand.position = token.position;
        switch (token.kind) {
            case TokenKind::Text:
                operand.kind = Operand::Kind::Text;
                operand.text = token.text;
                return operand;
            case TokenKind::Number: {
                const auto number = ParseFloat(token.text);
                if (!number)
                    Fail(token.position, "\"" + token.text + "\" is not a number");
                operand.kind = Operand::Kind::Number;
                operand.number = *number;
                return operand;
            }
            case TokenKind::Name:
                // Bare true and false in any letter case are boolean literals; in brackets they
                // are field names.
                if (!token.bracketed &&
                    (EqualsNoCase(token.text, "true") || EqualsNoCase(token.text, "false"))) {
                    operand.kind = Operand::Kind::Bool;
                    operand.flag = EqualsNoCase(token.text, "true");
                    return operand;
                }
                if (!token.bracketed && EqualsNoCase(token.text, "and")) {
                    Fail(token.position, "field or value expected before \"and\"");
                }
                {
                    // resolve_ maps the name to its index and type, and a name it rejects ends
                    // parsing.
                    const auto field = resolve_(token.text);
                    if (!field)
                        Fail(token.position, "unknown field \"" + token.text + "\"");
                    operand.kind = Operand::Kind::Field;
                    operand.field = *field;
                }
                return operand;
            case TokenKind::End:
                Fail(token.position, "field or value expected at the end");
            default:
                Fail(token.position, "field or value expected before \"" + token.text + "\"");
        }
    }

    // Anything other than the three operator tokens fails, including a second operand where an
    // operator belongs.
    Op ParseOperator() {
        const Token& token = Next();
        switch (token.kind) {
            case TokenKind::Equal:
                return Op::Equal;
            case TokenKind::NotEqual:
                return Op::NotEqual;
            case TokenKind::Greater:
                return Op::Greater;
            default:
                Fail(token.position, "\"=\", \"<>\" or \">\" expected");
        }
    }

    // Swapping sides flips the ordering operators: 5 > [Qty] means [Qty] < 5, while "=" and "<>"
    // stay as they are.
    static Op Mirror(Op op) {
        if (op == Op::Greater)
            return Op::Less;
        if (op == Op::Less)
            return Op::Greater;
        return op;
    }

    std::unique_ptr<Filter::Node> ParseCondition() {
        Operand left = ParseOperand();
        Op op = ParseOperator();
        Operand right = ParseOperand();
        if (left.kind == Operand::Kind::Field && right.kind == Operand::Kind::Field) {
            return std::make_unique<FieldCompareNode>(left.field, op, right.field);
        }
        // Two literals are compared once now, so a condition such as 1=1 gives the same result for
        // every record.
        if (left.kind != Operand::Kind::Field && right.kind != Operand::Kind::Field) {
            return std::make_unique<ConstantNode>(Decide(op, CompareLiterals(left, right)));
        }
        // After this swap the field is always on the left, as FieldAgainstLiteral expects.
        if (left.kind != Operand::Kind::Field) {
            std::swap(left, right);
            op = Mirror(op);
        }
        return FieldAgainstLiteral(left, op, right);
    }

    static Value LiteralValue(const Operand& literal) {
        switch (literal.kind) {
            case Operand::Kind::Text:
                return literal.text;
            case Operand::Kind::Number:
                return literal.number;
            case Operand::Kind::Bool:
                return literal.flag;
            // Not reached, because ParseCondition calls CompareLiterals only when neither side is
            // a field.
            case Operand::Kind::Field:
                break;
        }
        return {};
    }

    static int CompareLiterals(const Operand& a, const Operand& b) {
        return CompareValues(LiteralValue(a), LiteralValue(b));
    }

    // Chooses the node by field type and literal kind. A text field against a number reads the
    // field's text as a number. A number field accepts a text literal only if it parses as a
    // number. Booleans compare as 1 or 0 through NumberCompareNode, and date-time fields take only
    // a text literal in date-time form. Any other pairing, such as a text field against true,
    // fails.
    std::unique_ptr<Filter::Node> FieldAgainstLiteral(const Operand& field, Op op,
                                                      const Operand& literal) {
        const FieldType type = field.field.type;
        const int index = field.field.index;
        using Kind = Operand::Kind;
        if (IsTextType(type)) {
            if (literal.kind == Kind::Text) {
                return std::make_unique<TextCompareNode>(index, op, literal.text);
            }
            if (literal.kind == Kind::Number) {
                return std::make_unique<NumberCompareNode>(index, true, op, literal.number);
            }
        } else if (IsNumberType(type)) {
            if (literal.kind == Kind::Number) {
                return std::make_unique<NumberCompareNode>(index, false, op, literal.number);
            }
            if (literal.kind == Kind::Text) {
                const auto number = ParseFloat(literal.text);
                if (!number) {
                    Fail(literal.position, "'" + literal.text + "' is not a number");
                }
                return std::make_unique<NumberCompareNode>(index, false, op, *number);
            }
        } else if (type == FieldType::Bool) {
            std::optional<bool> flag;
            if (literal.kind == Kind::Bool)
                flag = literal.flag;
            if (literal.kind == Kind::Number)
                flag = literal.number != 0;
            if (literal.kind == Kind::Text)
                flag = ParseBool(literal.text);
            // A text literal that ParseBool does not accept leaves flag empty and falls through to
            // the error below.
            if (flag)
                return std::make_unique<NumberCompareNode>(index, false, op, *flag ? 1.0 : 0.0);
        } else if (type == FieldType::DateTime && literal.kind == Kind::Text) {
            const auto time = ParseDateTime(literal.text);
            if (!time)
                Fail(literal.position, "'" + literal.text + "' is not a date and time");
            return std::make_unique<DateTimeCompareNode>(index, op, *time);
        }
        Fail(literal.position,
             "a " + std::string(FieldTypeName(type)) + " field cannot be compared with this value");
    }

    std::string_view text_;
    const FilterFieldResolver& resolve_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

// Positions are shown 1-based: for "A=" the end position 2 is reported as 3.
std::string DescribeFilterError(const std::string& text, std::size_t position,
                                const std::string& problem) {
    return "filter \"" + text + "\": " + problem + " (at position " + std::to_string(position + 1) +
           ")";
}

}  // namespace

// Keeps the raw text, the position and the problem alongside the composed what() message.
FilterError::FilterError(std::string filterText, std::size_t position, std::string problem)
    : std::runtime_error(DescribeFilterError(filterText, position, problem)),
      filterText_(std::move(filterText)),
      position_(position),
      problem_(std::move(problem)) {}

Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(const Filter&) = default;
Filter& Filter::operator=(const Filter&) = default;

Filter Filter::Parse(std::string_view text, const FilterFieldResolver& resolve) {
    Parser parser(text, resolve);
    Filter filter;
    filter.root_ = parser.ParseAll();
    return filter;
}

// A filter without a root matches every record; this comes from blank text or default
// construction.
bool Filter::Matches(const FilterRecord& record) const {
    return !root_ || root_->Eval(record);
}

// Wraps text in single quotes and doubles each quote inside, the form the tokenizer reads back:
// O'Neil gives 'O''Neil'.
std::string QuotedStr(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}

}  // namespace mixtal::data
