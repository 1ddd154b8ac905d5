// SPDX-License-Identifier: Apache-2.0
#pragma once
// Why a blend cannot be made. After a failed solve, an elastic program built from a copy of the
// model (the user's model, basis and bounds are never touched) gives every request a column for
// its shortfall or excess, weighted by the request's unit scale, so that its optimum is the
// smallest change of the requests in the units the user typed. The requests that had to move,
// the ones that stand in their way, how far each could go, and the nearest blend that can be
// made are read from it and said in plain sentences.

#include <optional>
#include <string>
#include <vector>

#include "lp/Requests.h"
#include "lp/TFUS.h"

namespace mixtal::lp {

enum class DiagnosisStatus {
    RequestsConflict,  // some requests must change; `requests` says which and how
    LimitsConflict,    // even with every request moved, a limit of the model must change
    RequestsCanBeMet,  // every request can be met: the failure lies elsewhere (see summary)
    CostWithoutLimit,  // the requests can be met but the cost can fall without end
    NoModel,           // no material to blend
    NotSolvable,       // the solver could not finish even the relaxed program
};

// One request (or limit of the model) that must change for a blend to be made. Values are in
// the user's units (model value x InputScale).
struct RequestDiagnosis {
    std::string code;  // as the request grid shows it: "N", "UREA"
    std::string name;
    bool lower = true;    // an "at least" request (">"); false: "at most" ("<")
    bool request = true;  // false: a bound of the model that is not a request
    double asked = 0;     // the value asked for
    double nearest = 0;   // the value in the nearest blend that can be made
    // The most (for "at least") or least (for "at most") that can be had with the other
    // requests as the nearest blend has them.
    double possible = 0;
    // The same with no other request at all: the reach of the group's materials; nothing when
    // the materials set no limit.
    std::optional<double> reach;
    bool outOfReach = false;  // asked lies beyond the reach
    // The limits of the model (not requests) that bound the reach: "a rate of at most 300 lbs
    // per acre", "UREA at most 128 (a limit of the model)".
    std::vector<std::string> reachLimits;
    std::vector<std::string> partners;  // the requests in its way: "P at most 40"
    std::string unitText;               // "per acre", "per hectare", "percent", "lbs per ton"
    std::string sentence;
};

// One material of the nearest blend.
struct DiagnosisBlendLine {
    std::string code;
    std::string name;
    double level = 0;   // model units
    double amount = 0;  // user units (level x InputScale)
};

struct Diagnosis {
    DiagnosisStatus status = DiagnosisStatus::NotSolvable;
    std::vector<RequestDiagnosis> requests;  // in the order of the request list
    // The cheapest blend with the requests moved to their nearest values; empty when none.
    std::vector<DiagnosisBlendLine> nearestBlend;
    double nearestObjective = 0;  // its cost in model units (as ObjValue)
    // One line that says what to do ("Change N from 120 to 96 per acre."), or why the failure
    // lies elsewhere.
    std::string summary;
    // The request sentences followed by the summary: what the window and the command line show.
    std::vector<std::string> Lines() const;
};

struct DiagnosisOptions {
    char decimalSeparator = '.';
    // Bounds the user set besides the flagged requests (the command line's --set edits); they
    // count as requests too.
    std::vector<RequestRef> alsoRequests;
};

// Works out why `model`, whose last solve failed (or any model), cannot be solved. Reads the
// model only; all solving happens on programs of its own.
Diagnosis DiagnoseFailedSolve(const TFUS& model, const DiagnosisOptions& options = {});

// The status as a word for the command line's JSON: "requests_conflict", "limits_conflict",
// "requests_can_be_met", "cost_without_limit", "no_model", "not_solvable".
const char* DiagnosisStatusWord(DiagnosisStatus status);

}  // namespace mixtal::lp
