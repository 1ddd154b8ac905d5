// SPDX-License-Identifier: Apache-2.0
// The solver's trace (tableau dumps and pivot blocks) and its solution report, collected in one
// list of lines shared by every solver object and saved as "Report.txt" at the end of a solve.

#include <cmath>
#include <limits>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TFUS.h"
#include "lp/TextFile.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Width of one tableau column in ShowB and of the row-name column.
constexpr std::size_t kCell = 8;
constexpr std::size_t kNameField = 16;
constexpr std::size_t kNumberField = 14;
// Fourteen characters wide, the same as kNumberField, so NumberField neither cuts nor pads it.
const char* const kZero = "   Zero       ";

// lines starts with a single " " line, and ResetReport restores exactly that. line is the partial
// line that FinishLine completes.
struct SharedReport {
    bool trace = false;
    std::vector<std::string> lines{" "};
    std::string line;
    std::filesystem::path folder;
};

// A function-local static, so every TFUS object works on this one report.
SharedReport& Shared() {
    static SharedReport report;
    return report;
}

// Text built up earlier through ReportLine ends up in front of the given text, in the same stored
// line.
void FinishLine(const std::string& text) {
    SharedReport& report = Shared();
    report.line += text;
    report.lines.push_back(report.line);
    report.line.clear();
}

// The result is always exactly kCell characters: the key is cut to 8 characters, blanks are added
// in front by the loop, then it is padded on the right.
std::string CenteredKey(const std::string& key) {
    std::string text = Cut(key, kCell);
    const std::size_t length = text.size();
    while (text.size() < (kCell - length) / 2) {
        text.insert(text.begin(), ' ');
    }
    return PadRight(text, kCell);
}

// Non-negative values get a leading blank so they line up with a minus sign. The 8-character cut
// can drop decimals: "-1,234.5000" shows as "-1,234.5".
std::string NumberCell(double value) {
    std::string text = GroupedFourDecimals(value);
    if (value >= 0) {
        text.insert(text.begin(), ' ');
    }
    return PadLeft(Cut(text, kCell), kCell);
}

std::string NumberField(const std::string& text) {
    return PadLeft(Cut(text, kNumberField), kNumberField);
}

// Compares against "0", the text that ShortestText gives for any zero.
std::string ZeroAsWord(const std::string& text) {
    return text == "0" ? kZero : text;
}

// One line of the solution report; the second part writes a 0 upper bound and marginal as "0".
std::string SolutionLine(const TFUS::DataType& record, bool zeroWords) {
    // An infinite lower or upper bound, and a zero level, are written as words in the same
    // 14-character fields.
    std::string line = PadRight(Cut(record.Name, kNameField), kNameField);
    const std::string lower =
        record.LowerBound > -kInfinity ? ShortestText(record.LowerBound) : "   -Infinity  ";
    line += NumberField(ZeroAsWord(lower)) + ">";
    line += NumberField(record.Level == 0 ? "      Zero    " : ShortestText(record.Level)) + ">";
    const std::string upper =
        record.UpperBound == kInfinity ? "    Infinity  " : ShortestText(record.UpperBound);
    // With zeroWords false, a zero upper bound or marginal stays "0".
    line += NumberField(zeroWords ? ZeroAsWord(upper) : upper) + " ";
    const std::string marginal = ShortestText(record.Marginal);
    line += NumberField(zeroWords ? ZeroAsWord(marginal) : marginal);
    return line;
}

const char* const kBoundsHeader =
    "  Lower Bound  "
    "    Level      "
    "  Upper Bound  "
    " Marginal ";

}  // namespace

bool TFUS::GetTrace() {
    return Shared().trace;
}

void TFUS::SetTrace(bool value) {
    Shared().trace = value;
}

std::vector<std::string>& TFUS::ReportLines() {
    return Shared().lines;
}

std::string& TFUS::ReportLine() {
    return Shared().line;
}

void TFUS::SetReportFolder(const std::filesystem::path& folder) {
    Shared().folder = folder;
}

std::filesystem::path TFUS::ReportFolder() {
    return Shared().folder;
}

// Also switches the trace off. The report folder is kept.
void TFUS::ResetReport() {
    SharedReport& report = Shared();
    report.trace = false;
    report.lines.assign(1, " ");
    report.line.clear();
}

// Builds one header of 10 blanks plus an 8-character cell per ResPtr key. Each ActPtr entry then
// gives one row of B(i, j) cells, and j is bounded by both ResPtr.size() and B.Cols().
void TFUS::ShowB() {
    std::vector<std::string>& lines = ReportLines();
    std::string header(10, ' ');
    for (const std::string& key : ResPtr) {
        header += CenteredKey(key);
    }
    lines.push_back(header);
    for (int i = 0; i < static_cast<int>(ActPtr.size()); ++i) {
        std::string line = PadRight(Cut(ActPtr[i], kCell), kCell);
        for (int j = 0; j < static_cast<int>(ResPtr.size()) && j < B.Cols(); ++j) {
            line += NumberCell(B(i, j));
        }
        lines.push_back(line);
    }
}

void TFUS::TraceData(int I0, int J0, const std::string& pType) {
    FinishLine("");
    FinishLine("Material Group Name: " + ProblemName);
    FinishLine("");
    FinishLine("Iteration # =>" + std::to_string(Iteration) + "   " + "    " + pType);
    // An I0 outside ResPtr marks the final matrix. A J0 outside ActPtr writes "No Column".
    if (I0 < 0 || static_cast<std::size_t>(I0) >= ResPtr.size()) {
        FinishLine(" Final Matrix");
    } else {
        std::string line = "Row: " + ResPtr[I0] + "  &  ";
        line += J0 >= 0 && static_cast<std::size_t>(J0) < ActPtr.size() ? "Col: " + ActPtr[J0]
                                                                        : "No Column";
        FinishLine(line);
    }
    FinishLine("");
}

void TFUS::ReportSol(std::vector<std::string>& Report) {
    // Completes any pending partial line into the shared list before it is saved.
    FinishLine("");
    Report.push_back(std::string("Restriction Name") + kBoundsHeader);
    for (const std::string& key : ActPtr) {
        // Keys for which Seek returns false add no line. A found entry is printed from *TheValue.
        if (Seek(key)) {
            Report.push_back(SolutionLine(*TheValue, true));
        }
    }
    Report.insert(Report.end(), 3, std::string());
    Report.push_back(std::string(" Activity Name  ") + kBoundsHeader);
    for (const std::string& key : ResPtr) {
        if (Seek(key)) {
            Report.push_back(SolutionLine(*TheValue, false));
        }
    }
    // What is saved is the shared ReportLines() list, in the report folder.
    WriteTextLines(ReportFolder() / "Report.txt", ReportLines());
}

}  // namespace mixtal::lp
