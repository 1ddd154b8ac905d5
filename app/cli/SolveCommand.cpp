// SPDX-License-Identifier: Apache-2.0
#include "cli/SolveCommand.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/InsightJson.h"
#include "cli/Json.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "workspace/CostsShown.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "workspace/RequestMode.h"

namespace mixtal::cli {

namespace {

using lp::TFUS;

// The outcome of one solve. `pivots` counts only this solve's iterations, not the solver's running
// total.
struct StepResult {
    bool solved = false;
    double objective = 0;
    long pivots = 0;
};

// Drops the first character of any code that contains '_', so the row "_N" shows as "N"; a code
// without '_' such as "UREA" is unchanged.
std::string RestrictionCode(const TFUS::DataType& record) {
    const std::string& code = record.Code;
    return code.find('_') != std::string::npos && !code.empty() ? code.substr(1) : code;
}

// The solver keeps its state between calls, so a later step continues from the basis the previous
// solve left. Subtracting the iteration count read before from the one read after gives this
// solve's pivots, e.g. 12 before and 17 after gives 5. The objective is read even after a failure;
// writers print it as null.
StepResult SolveStep(TFUS& solver) {
    const long before = solver.Iteration;
    StepResult step;
    step.solved = solver.Solve();
    step.objective = solver.GetObjValue();
    step.pivots = solver.Iteration - before;
    return step;
}

// A level or marginal of the last solve; null when that solve failed, since the tableau it left
// describes no blend.
void SolutionNumber(JsonWriter& json, bool solved, double value) {
    if (solved) {
        json.Number(value);
    } else {
        json.Null();
    }
}

// Restrictions also get their bounds. These are inputs, so they are written even when the solve
// failed, with infinite bounds becoming null.
void WriteEntry(JsonWriter& json, const TFUS::DataType& record, bool restriction, bool solved) {
    json.BeginObject();
    json.Key("code");
    json.String(restriction ? RestrictionCode(record) : record.Code);
    json.Key("name");
    json.String(record.Name);
    json.Key("level");
    SolutionNumber(json, solved, record.Level);
    if (restriction) {
        json.Key("lower");
        json.Number(record.LowerBound);
        json.Key("upper");
        json.Number(record.UpperBound);
    }
    json.Key("marginal");
    SolutionNumber(json, solved, record.Marginal);
    json.Key("basic");
    // Basic flips with every change of side: for a restriction it means "out of the basis".
    json.Boolean(restriction ? !record.Basic : record.Basic);
    json.EndObject();
}

// `steps` must not be empty, since the last step decides the top-level status. `withSteps` adds a
// "steps" array covering every solve.
std::string JsonReport(const TFUS& solver, const std::vector<StepResult>& steps, bool withSteps,
                       const std::optional<std::array<double, 3>>& maxGrade,
                       const lp::DiagnosisOptions& diagnosis,
                       const std::optional<FluidResult>& fluid) {
    const StepResult& last = steps.back();
    JsonWriter json;
    json.BeginObject();
    // After the maximum grade the product has its bounds back and the solution no longer meets
    // them, so there is nothing to price.
    const bool maxGradeLast = maxGrade && !withSteps;
    WriteSolutionFields(json, solver, last.solved, last.pivots, diagnosis, !maxGradeLast,
                        [&maxGrade, &fluid](JsonWriter& more) {
                            if (maxGrade) {
                                more.Key("max_grade");
                                more.BeginObject();
                                // The keys N, P and K name the grade components in the order
                                // MaxGrade fills them.
                                const char* names[] = {"N", "P", "K"};
                                for (int k = 0; k < 3; ++k) {
                                    more.Key(names[k]);
                                    more.Number((*maxGrade)[k]);
                                }
                                more.EndObject();
                            }
                            if (fluid) {
                                WriteSaltOutField(more, *fluid);
                            }
                        });
    // One object per solve, in order: the first solve, then each --then.
    if (withSteps) {
        json.Key("steps");
        json.BeginArray();
        for (const StepResult& step : steps) {
            json.BeginObject();
            json.Key("status");
            json.String(step.solved ? "optimal" : "failed");
            json.Key("objective");
            SolutionNumber(json, step.solved, step.objective);
            json.Key("iterations");
            json.Integer(step.pivots);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
    return json.Text();
}

// Non-finite values print as "Inf" when positive and "-Inf" otherwise. A scale of 1 gives four
// decimals and any other scale two decimals of value*scale: 12.5 at scale 1 gives "12.5000", and
// 0.125 at scale 100 gives "12.50".
std::string UserValue(double value, double scale) {
    if (!std::isfinite(value)) {
        return value > 0 ? "Inf" : "-Inf";
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(scale == 1 ? 4 : 2) << value * scale;
    return text.str();
}

// Prints the salt-out, one line per solve and the maximum grade, then either the diagnosis or the
// material and nutrient tables.
void TextReport(std::ostream& out, const TFUS& solver, const std::vector<StepResult>& steps,
                bool gradeMode, const std::optional<std::array<double, 3>>& maxGrade,
                const lp::DiagnosisOptions& diagnosis, const std::optional<FluidResult>& fluid) {
    if (fluid) {
        PrintSaltOut(out, *fluid);
    }
    for (std::size_t s = 0; s < steps.size(); ++s) {
        // For example "Solve: optimal after 5 pivots", then "Re-solve 1: Solve Failed! after 2
        // pivots".
        out << (s == 0 ? "Solve" : "Re-solve " + std::to_string(s)) << ": "
            << (steps[s].solved ? "optimal" : "Solve Failed!") << " after " << steps[s].pivots
            << " pivots\n";
    }
    if (maxGrade) {
        out << "Maximum grade: " << (*maxGrade)[0] << "-" << (*maxGrade)[1] << "-" << (*maxGrade)[2]
            << "\n";
    }
    // When the last solve failed, the diagnosis replaces the tables and the function returns
    // early.
    if (!steps.back().solved) {
        PrintDiagnosis(out, lp::DiagnoseFailedSolve(solver, diagnosis));
        return;
    }
    out << "Mode: " << (gradeMode ? "grade (per ton of product)" : "per acre") << "\n";
    out << "Total cost: " << UserValue(solver.GetTotalCost(), 1) << "\n\n";
    out << std::left << std::setw(10) << "Material" << std::setw(34) << "Name" << std::right
        << std::setw(12) << "Level" << std::setw(12) << "Shown"
        << "\n";
    for (const std::string& key : solver.ActC) {
        const TFUS::DataType& record = solver.ActRes.at(key);
        // Only materials with a positive level are listed, and PRODUCT is left out. The Level
        // column is the raw level; Shown is that level scaled by the record's InputScale.
        if (record.Level > 0 && key != "PRODUCT") {
            out << std::left << std::setw(10) << record.Code << std::setw(34)
                << record.Name.substr(0, 33) << std::right << std::setw(12)
                << UserValue(record.Level, 1) << std::setw(12)
                << UserValue(record.Level, record.InputScale) << "\n";
        }
    }
    out << "\n"
        << std::left << std::setw(10) << "Nutrient" << std::setw(34) << "Name" << std::right
        << std::setw(12) << "Level" << std::setw(12) << "Shown"
        << "\n";
    for (const std::string& key : solver.ResC) {
        const TFUS::DataType& record = solver.ActRes.at(key);
        // Every row except "_WT" is listed, whatever its level. Names are cut to 33 characters so
        // they fit the 34-wide column.
        if (key != "_WT") {
            out << std::left << std::setw(10) << RestrictionCode(record) << std::setw(34)
                << record.Name.substr(0, 33) << std::right << std::setw(12)
                << UserValue(record.Level, 1) << std::setw(12)
                << UserValue(record.Level, record.InputScale) << "\n";
        }
    }
}

// The folder of --trace, made when missing. An empty name is refused: the report would go into
// whatever folder the command happens to run in.
void MakeTraceFolder(const std::string& folder) {
    // A name made only of spaces trims to empty and is refused in the same way.
    if (lp::Trim(folder).empty()) {
        throw CliError(
            "--trace needs a folder: an empty name would put Report.txt into the current folder");
    }
    std::error_code error;
    // The error_code overload reports failure without throwing. A folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw CliError("--trace " + folder + ": the folder cannot be made (" + error.message() +
                       ")");
    }
}

// Giving the same flag twice is accepted, but --grade together with --acre is refused in either
// order.
void SetGradeMode(SolveRequest& request, bool grade) {
    if (request.gradeMode && *request.gradeMode != grade) {
        throw CliError("give --grade or --acre, not both");
    }
    request.gradeMode = grade;
}

std::unique_ptr<CLI::App> SolveParser(SolveRequest& request) {
    auto parser = CommandParser(
        "solve",
        "Solves a group's model file as the Formulate page does and prints the solution: a text "
        "report, or one JSON object with --json. Exit status: 0 solved, 1 the solve failed, 2 bad "
        "input (one line on standard error).");
    parser
        ->add_option("MODEL", request.modelPath,
                     "The model file (.MPS) to solve; - reads the model from standard input.")
        ->type_name("");
    parser->add_flag_callback(
        "--grade", [&request] { SetGradeMode(request, true); },
        "Solve per ton of product (grade mode): values in percent. Without --grade or --acre "
        "the model decides: grade mode when the lower bound of PRODUCT is exactly 1.");
    parser->add_flag_callback(
        "--acre", [&request] { SetGradeMode(request, false); },
        "Solve per acre: values in pounds per acre, PRODUCT free from 0 up.");
    Repeatable(
        parser
            ->add_option(
                "--set",
                "Before the first solve, set a bound: CODE>=V a lower bound, CODE<=V an "
                "upper bound, CODE=V both. CODE is a restriction as the request grid shows it "
                "(N for the row _N) or else an activity (UREA); V in the units the request "
                "grid shows, with \".\" as the decimal point. Repeatable.")
            ->each([&request](const std::string& text) {
                // Each --set is parsed as soon as it is read, so a malformed edit fails at parse
                // time.
                request.sets.push_back(ParseBoundEdit(text, "--set"));
            })
            ->type_name("CODE>=V"));
    Repeatable(parser
                   ->add_option(
                       "--then",
                       "After the solve before it, apply one more bound edit (as --set) and solve "
                       "again from the basis that solve left, as an edit of the request grid does; "
                       "\"--then solve\" solves again with nothing changed. Repeatable, in order.")
                   ->each([&request](const std::string& text) {
                       // A trimmed "solve" is stored as an empty edit, meaning solve again with
                       // nothing changed; the order of --then options is kept.
                       if (lp::Trim(text) == "solve") {
                           request.thens.emplace_back(std::nullopt);
                       } else {
                           request.thens.emplace_back(ParseBoundEdit(text, "--then"));
                       }
                   })
                   ->type_name("EDIT|solve"));
    parser->add_flag("--max-grade", request.maxGrade,
                     "Find the highest N-P-K grade the materials can make instead of the least "
                     "cost blend (needs the restrictions N, P and K).");
    LastCounts(
        parser
            ->add_option("--trace",
                         "Write the solver's report with every tableau (Report.txt) into DIR, made "
                         "when missing.")
            ->each([&request](const std::string& folder) { request.traceFolder = folder; })
            ->type_name("DIR"));
    parser->add_flag("--json", request.json,
                     "Print one JSON object instead of the text report; its fields are described "
                     "by docs/cli-output.schema.json.");
    AddFluidOptions(*parser, request.fluid);
    return parser;
}

// The model file, or the model on standard input; the solver's problem name is the file's
// stem ("STDIN" for standard input).
void ReadModel(lp::TMPS& solver, const std::string& modelPath, std::istream& in) {
    if (modelPath == kStandardInput) {
        // The whole of standard input is read into memory before parsing starts.
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (in.bad()) {
            throw CliError("standard input: the model could not be read");
        }
        // The reader cuts its columns from the text's own bytes, before any conversion.
        const std::vector<std::string_view> lines = lp::SplitLineViews(text);
        try {
            // The views point into `text`, which stays alive until this call returns; ReadMPS gets
            // copies as strings.
            solver.ReadMPS("STDIN", std::vector<std::string>(lines.begin(), lines.end()));
        } catch (const lp::MpsReadError& error) {
            throw CliError(std::string("standard input: ") + error.what());
        }
        solver.SetProblem("STDIN");
        return;
    }
    const std::filesystem::path path(modelPath);
    try {
        solver.ReadMPSFile(path);
    } catch (const lp::MpsReadError& error) {
        throw CliError(modelPath + ": " + error.what());
    } catch (const lp::FileError& error) {
        throw CliError(error.what());
    }
    // The problem name is set only after a successful read, e.g. "farm.mps" gives "farm".
    solver.SetProblem(path.stem().string());
}

}  // namespace

// Writes into an object the caller has open, in this order: status, iterations, objective,
// total_cost, product, the callback's fields, activities, restrictions, then either the diagnosis
// or the cost fields.
void WriteSolutionFields(JsonWriter& json, const TFUS& solver, bool solved, long pivots,
                         const lp::DiagnosisOptions& diagnosis, bool priceSolution,
                         const std::function<void(JsonWriter&)>& beforeEntries) {
    json.Key("status");
    json.String(solved ? "optimal" : "failed");
    json.Key("iterations");
    json.Integer(pivots);
    json.Key("objective");
    SolutionNumber(json, solved, solver.GetObjValue());
    json.Key("total_cost");
    SolutionNumber(json, solved, solver.GetTotalCost());
    json.Key("product");
    // "product" is null both when the model has no PRODUCT activity and when the solve failed.
    const auto product = solver.ActRes.find("PRODUCT");
    if (product != solver.ActRes.end()) {
        SolutionNumber(json, solved, product->second.Level);
    } else {
        json.Null();
    }
    if (beforeEntries) {
        beforeEntries(json);
    }
    json.Key("activities");
    json.BeginArray();
    for (const std::string& key : solver.ActC) {
        WriteEntry(json, solver.ActRes.at(key), false, solved);
    }
    json.EndArray();
    json.Key("restrictions");
    json.BeginArray();
    for (const std::string& key : solver.ResC) {
        WriteEntry(json, solver.ActRes.at(key), true, solved);
    }
    json.EndArray();
    // Why the last solve failed, or what the blend's nutrients and materials cost.
    if (!solved) {
        WriteDiagnosisField(json, lp::DiagnoseFailedSolve(solver, diagnosis));
    } else if (priceSolution) {
        // The solution's prices are converted into the units the program shows, using the measures
        // of the solver's metric setting.
        WriteSolutionCostFields(json, workspace::CostsInUnitsShown(
                                          lp::PriceSolution(solver),
                                          documents::Measures(solver.GetMetric())));
    }
}

// Searches for ">=" first, then "<=", then "="; the order matters because "=" also occurs inside
// the two-character operators. For example "n >= 40" gives code N, AtLeast, 40, and "K=0" gives
// Equal with 0. "P<=" is refused because its empty value is not a number.
BoundEdit ParseBoundEdit(const std::string& text, const std::string& option) {
    BoundEdit edit;
    edit.text = text;
    std::size_t at = text.find(">=");
    std::size_t width = 2;
    edit.kind = BoundEdit::Kind::AtLeast;
    if (at == std::string::npos) {
        at = text.find("<=");
        edit.kind = BoundEdit::Kind::AtMost;
    }
    if (at == std::string::npos) {
        at = text.find('=');
        width = 1;
        edit.kind = BoundEdit::Kind::Equal;
    }
    if (at == std::string::npos) {
        throw CliError(option + " '" + text + "': expected CODE>=V, CODE<=V or CODE=V");
    }
    // Trimming and upper-casing the code lets "n " match the same record as "N".
    edit.code = lp::UpperCase(lp::Trim(text.substr(0, at)));
    const std::string valueText = lp::Trim(text.substr(at + width));
    if (edit.code.empty()) {
        throw CliError(option + " '" + text + "': the code is missing");
    }
    const auto value = CommandLineNumber(valueText);
    if (!value) {
        throw CliError(option + " '" + text + "': '" + valueText +
                       "' is not a valid floating point value");
    }
    edit.value = *value;
    return edit;
}

// A mode forced by --grade or --acre wins; otherwise the model decides, with the grade setting it
// was read with.
void ShowRequestMode(TFUS& solver, std::optional<bool> forcedGradeMode) {
    const bool grade = forcedGradeMode ? *forcedGradeMode
                                       : workspace::ModelGradeMode(solver, solver.GetGradeUsed());
    workspace::ApplyRequestMode(solver, grade);
}

// The code is first tried as the row "_"+code, which is kept only if it is an LP row; otherwise
// the code is looked up as an activity. So "N" edits "_N", and "UREA" edits UREA. The value is
// checked in the user's units, then divided by the display scale: a scale of 100 turns 40 into
// 0.4.
void ApplyBoundEdit(TFUS& solver, const BoundEdit& edit) {
    auto found = solver.ActRes.find("_" + edit.code);
    if (found == solver.ActRes.end() || !found->second.LPRow) {
        found = solver.ActRes.find(edit.code);
    }
    if (found == solver.ActRes.end()) {
        throw CliError("'" + edit.text + "': the model has no restriction or activity '" +
                       edit.code + "'");
    }
    TFUS::DataType& record = found->second;
    if (const std::optional<std::string> problem = workspace::RequestProblem(record, edit.value)) {
        throw CliError("'" + edit.text + "': " + *problem);
    }
    const double value = edit.value / workspace::RequestDisplayScale(solver, record);
    // AtLeast sets only the lower bound, AtMost only the upper, and Equal sets both.
    if (edit.kind != BoundEdit::Kind::AtMost) {
        record.LowerBound = value;
    }
    if (edit.kind != BoundEdit::Kind::AtLeast) {
        record.UpperBound = value;
    }
}

// Uses the same lookup as ApplyBoundEdit but skips codes it cannot find, since ApplyBoundEdit has
// already refused those. Each side an edit touches gives one reference to the record's key, with
// true for the lower side, so "N=40" yields ("_N", true) and ("_N", false).
std::vector<lp::RequestRef> EditedRequests(const TFUS& solver,
                                           const std::vector<BoundEdit>& edits) {
    std::vector<lp::RequestRef> requests;
    for (const BoundEdit& edit : edits) {
        auto found = solver.ActRes.find("_" + edit.code);
        if (found == solver.ActRes.end() || !found->second.LPRow) {
            found = solver.ActRes.find(edit.code);
        }
        if (found == solver.ActRes.end()) {
            continue;
        }
        if (edit.kind != BoundEdit::Kind::AtMost) {
            requests.push_back({found->first, true});
        }
        if (edit.kind != BoundEdit::Kind::AtLeast) {
            requests.push_back({found->first, false});
        }
    }
    return requests;
}

int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    // This overload reads a "-" model from std::cin.
    return RunSolveCommand(arguments, std::cin, out, err);
}

int RunSolveCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    SolveRequest request;
    const std::unique_ptr<CLI::App> parser = SolveParser(request);
    if (const std::optional<int> status = ParseCommand(*parser, arguments, out, err)) {
        return *status;
    }
    try {
        if (request.modelPath.empty()) {
            throw CliError(
                "no model file given: mixtal-cli solve MODEL.MPS [options]; - reads "
                "the model from standard input");
        }
        // The fluid options are checked before the model is read, so a bad combination fails
        // without any reading.
        CheckFluidOptions(request.fluid);
        lp::TMPS solver;
        ReadModel(solver, request.modelPath, in);
        // The mode is applied before the --set edits, which are converted with the solver's
        // display scale as it then stands.
        ShowRequestMode(solver, request.gradeMode);
        for (const BoundEdit& edit : request.sets) {
            ApplyBoundEdit(solver, edit);
        }
        const std::optional<FluidResult> fluid = ApplyFluidOptions(solver, request.fluid);
        // Tracing is set up before the first solve, so the report covers every solve, including
        // each --then.
        if (request.traceFolder) {
            MakeTraceFolder(*request.traceFolder);
            TFUS::SetReportFolder(*request.traceFolder);
            TFUS::SetTrace(true);
        }

        std::vector<StepResult> steps;
        std::optional<std::array<double, 3>> maxGrade;
        if (request.maxGrade) {
            // --max-grade needs the rows "_N", "_P" and "_K"; a model missing any of them is
            // refused before solving.
            if (solver.ActRes.count("_N") == 0 || solver.ActRes.count("_P") == 0 ||
                solver.ActRes.count("_K") == 0) {
                throw CliError("--max-grade needs the restrictions N, P and K, which " +
                               request.modelPath + " does not have");
            }
            const long before = solver.Iteration;
            std::array<double, 3> grade{};
            solver.MaxGrade(grade[0], grade[1], grade[2]);
            maxGrade = grade;
            // Pivots are counted the same way as in SolveStep, with the status taken from
            // IsSolved.
            steps.push_back({solver.IsSolved(), solver.GetObjValue(), solver.Iteration - before});
        } else {
            steps.push_back(SolveStep(solver));
        }
        // Each --then edits the solver as the previous solve left it; the model is not read again.
        for (const std::optional<BoundEdit>& edit : request.thens) {
            if (edit) {
                ApplyBoundEdit(solver, *edit);
            }
            steps.push_back(SolveStep(solver));
        }

        lp::DiagnosisOptions diagnosis;
        // The bounds edited by --set and --then are all passed to the diagnosis, along with
        // whatever it already considers.
        diagnosis.alsoRequests = EditedRequests(solver, request.sets);
        for (const std::optional<BoundEdit>& edit : request.thens) {
            if (edit) {
                const auto more = EditedRequests(solver, {*edit});
                diagnosis.alsoRequests.insert(diagnosis.alsoRequests.end(), more.begin(),
                                              more.end());
            }
        }
        if (request.json) {
            // The "steps" array is included only when at least one --then was given.
            out << JsonReport(solver, steps, !request.thens.empty(), maxGrade, diagnosis, fluid)
                << "\n";
        } else {
            TextReport(out, solver, steps, solver.GetGradeUsed(), maxGrade, diagnosis, fluid);
        }
        // Only the last solve decides the exit status.
        return steps.back().solved ? kExitSolved : kExitFailed;
    } catch (const CliError& error) {
        err << "mixtal-cli solve: " << error.what() << "\n";
    } catch (const lp::ItemNotFound& error) {
        err << "mixtal-cli solve: " << error.what() << ": '" << error.Key() << "'\n";
    } catch (const lp::FileError& error) {
        err << "mixtal-cli solve: " << error.what() << "\n";
    } catch (const std::exception& error) {
        // Anything else the input brought about (a model too large for memory ...): still one
        // line and status 2 rather than an abort.
        err << "mixtal-cli solve: " << error.what() << "\n";
    }
    return kExitBadInput;
}

}  // namespace mixtal::cli
