// SPDX-License-Identifier: Apache-2.0
#include "workspace/InsightPart.h"

#include <cmath>
#include <exception>

#include "workspace/CostsShown.h"
#include "workspace/DocumentsPart.h"
#include "workspace/FluidRequest.h"
#include "workspace/GridText.h"
#include "documents/NumberDisplay.h"
#include "workspace/RequestPart.h"
#include "saltout/SaltOutDisplay.h"

namespace mixtal::workspace {

namespace {

// Digit and decimal counts passed to documents::FormatFixed: two decimals for money, none for
// amounts.
constexpr int kMoneyDigits = 15;
constexpr int kMoneyDecimals = 2;
constexpr int kAmountDigits = 6;

std::string Money(double value, const documents::RegionalSettings& regional) {
    return documents::FormatFixed(value, kMoneyDigits, kMoneyDecimals, regional);
}

// The decimal separator used in diagnosis sentences. It is the regional one only when that is a
// single character; an empty or longer separator falls back to '.'.
char SentenceSeparator(const documents::RegionalSettings& regional) {
    return regional.decimalSeparator.size() == 1 ? regional.decimalSeparator.front() : '.';
}

// "360.20 to 651.65", "up to 445.00", "from 32.00", "at any cost".
std::string PlaceText(const lp::MaterialRange& material,
                      const documents::RegionalSettings& regional) {
    // An unused material shows the cost below which it would enter, or "cannot enter" when it has
    // no such cost.
    if (!material.used) {
        return material.enterCost ? "enters below " + Money(*material.enterCost, regional)
                                  : std::string("cannot enter");
    }
    // An infinite (or NaN) end counts as no bound. For example, a low cost of 32 and an infinite
    // high cost gives "from 32.00".
    const bool low = std::isfinite(material.lowCost);
    const bool high = std::isfinite(material.highCost);
    if (low && high) {
        return Money(material.lowCost, regional) + " to " + Money(material.highCost, regional);
    }
    if (high) {
        return "up to " + Money(material.highCost, regional);
    }
    if (low) {
        return "from " + Money(material.lowCost, regional);
    }
    return "at any cost";
}

}  // namespace

// ---------------------------------------------------------------- grids

const GridState& NutrientCostGrid::State() const {
    return part_.View().NutrientGrid;
}

// SideColumn falls to the default case, so its header is empty.
std::string NutrientCostGrid::Header(int column) {
    switch (column) {
        case RequestColumn:
            return "Request";
        case AskedColumn:
            return "Asked";
        case CostColumn:
            return "One more";
        case HoldsColumn:
            return "Holds for";
        default:
            return {};
    }
}

GridCell NutrientCostGrid::Cell(int row, int column) {
    GridCell cell;
    const auto& costs = part_.Costs();
    // With no costs (no solve, or pricing failed) or a row outside the list, the cell stays empty,
    // so a grid drawn with a stale row count shows blanks.
    if (!costs || row < 0 || row >= static_cast<int>(costs->nutrients.size())) {
        return cell;
    }
    const lp::NutrientCost& nutrient = costs->nutrients[static_cast<std::size_t>(row)];
    const documents::RegionalSettings& regional = part_.Form().Regional();
    switch (column) {
        case RequestColumn:
            cell.text = nutrient.name.empty() ? nutrient.code : nutrient.name;
            break;
        case SideColumn:
            cell.text = nutrient.lower ? ">" : "<";
            break;
        case AskedColumn:
            cell.kind = GridCell::Kind::Number;
            cell.text = GridNumber(nutrient.asked, regional);
            break;
        case CostColumn:
            cell.kind = GridCell::Kind::Number;
            cell.text = nutrient.costPerUnit ? Money(*nutrient.costPerUnit, regional)
                                             : std::string("no blend");
            // The unit is added only when it differs from the first request's unit, which the cost
            // summary already names.
            if (nutrient.costPerUnit && !costs->nutrients.empty() &&
                nutrient.unitText != costs->nutrients.front().unitText) {
                cell.text += " " + nutrient.unitText;
            }
            break;
        case HoldsColumn:
            cell.kind = GridCell::Kind::Number;
            // Left empty when there is no cost per unit, and "no end" when the range is unbounded.
            cell.text = !nutrient.costPerUnit              ? std::string()
                        : std::isfinite(nutrient.validFor) ? Money(nutrient.validFor, regional)
                                                           : std::string("no end");
            break;
        default:
            break;
    }
    return cell;
}

const GridState& MaterialRangeGrid::State() const {
    return part_.View().MaterialGrid;
}

std::string MaterialRangeGrid::Header(int column) {
    switch (column) {
        case MaterialColumn:
            return "Material";
        case AmountColumn:
            return "Amount";
        case CostColumn:
            return "Cost";
        case PlaceColumn:
            return "Keeps its place";
        default:
            return {};
    }
}

GridCell MaterialRangeGrid::Cell(int row, int column) {
    GridCell cell;
    const auto& costs = part_.Costs();
    if (!costs || row < 0 || row >= static_cast<int>(costs->materials.size())) {
        return cell;
    }
    const lp::MaterialRange& material = costs->materials[static_cast<std::size_t>(row)];
    const documents::RegionalSettings& regional = part_.Form().Regional();
    switch (column) {
        case MaterialColumn:
            cell.text = material.name.empty() ? material.code : material.name;
            break;
        case AmountColumn:
            cell.kind = GridCell::Kind::Number;
            cell.text = documents::FormatFixed(material.amount, kAmountDigits, 0, regional);
            break;
        case CostColumn:
            cell.kind = GridCell::Kind::Number;
            cell.text = Money(material.cost, regional);
            break;
        case PlaceColumn:
            cell.text = PlaceText(material, regional);
            break;
        default:
            break;
    }
    return cell;
}

// ---------------------------------------------------------------- part

InsightPart::InsightPart(TFormulateForm& form)
    : form_(form), nutrientGrid_(*this), materialGrid_(*this) {
    // The part is registered with the form by address, which is why copying is deleted.
    form_.AddPart(*this);
}

InsightPart::~InsightPart() {
    form_.RemovePart(*this);
}

// Each of the form's moments starts here, so no costs or diagnosis from an earlier solve survive.
// The grids drop to zero rows but keep their column counts.
void InsightPart::Clear() {
    costs_.reset();
    diagnosis_.reset();
    view_.Diagnosis.Clear();
    view_.DiagnosisBox.visible = false;
    view_.CostBox.visible = false;
    view_.CostSummary.text.clear();
    view_.NutrientGrid.SetShape(0, NutrientCostGrid::kColumns);
    view_.MaterialGrid.SetShape(0, MaterialRangeGrid::kColumns);
}

void InsightPart::ModelShown() {
    Clear();
    CheckFluid();
    ShowPanel();
}

// Exactly one of the costs or the diagnosis is shown. ShowPanel runs last because it derives the
// panel's visibility from the boxes set before it.
void InsightPart::BlendSolved(bool solved) {
    Clear();
    if (solved) {
        ShowCosts();
    } else {
        ShowDiagnosis();
    }
    CheckFluid();
    ShowPanel();
}

void InsightPart::ShowCosts() {
    const documents::RegionalSettings& regional = form_.Regional();
    view_.CostBox.visible = true;
    try {
        // On failure the box stays visible with the reason, while costs_ stays empty from Clear
        // and both grids keep zero rows.
        costs_ = CostsInUnitsShown(lp::PriceSolution(form_.Solver()),
                                   documents::Measures(form_.Solver().GetMetric()));
    } catch (const std::exception& error) {
        view_.CostSummary.text = std::string("No costs for this blend: ") + error.what();
        return;
    }
    std::string summary =
        "Blend cost " + Money(costs_->blendCost, regional) + " " + costs_->blendCostUnit;
    if (!costs_->nutrients.empty()) {
        summary += "; one more unit of a request, " + costs_->nutrients.front().unitText;
    }
    view_.CostSummary.text = summary;
    // The row counts come from the same costs_ that Cell reads, so every row index stays within
    // the lists.
    view_.NutrientGrid.SetShape(static_cast<int>(costs_->nutrients.size()),
                                NutrientCostGrid::kColumns);
    view_.MaterialGrid.SetShape(static_cast<int>(costs_->materials.size()),
                                MaterialRangeGrid::kColumns);
}

void InsightPart::ShowDiagnosis() {
    view_.DiagnosisBox.visible = true;
    lp::DiagnosisOptions options;
    options.decimalSeparator = SentenceSeparator(form_.Regional());
    try {
        // When DiagnoseFailedSolve throws, diagnosis_ stays empty from Clear and the memo shows
        // only the reason.
        diagnosis_ = lp::DiagnoseFailedSolve(form_.Solver(), options);
        view_.Diagnosis.SetLines(diagnosis_->Lines());
    } catch (const std::exception& error) {
        view_.Diagnosis.SetLines(
            {std::string("The failure could not be explained: ") + error.what()});
    }
}

void InsightPart::MaxGradeShown() {
    // The maximum grade is solved with the product free; that solution is no blend to price.
    Clear();
    // The fluid box must follow the Dry switch before the check below reads its visibility.
    FollowDrySwitch();
    CheckFluid();
    // The request is capped and solved only for a shown, flagged fluid blend. This path returns
    // right after the solve, and ShowPanel runs only on the other path.
    if (view_.FluidBox.visible && view_.FluidFlagged && CapGradeRequest()) {
        form_.Request().SolveAndShow();
        return;
    }
    ShowPanel();
}

void InsightPart::DesignTemperatureChange() {
    CheckFluid();
    ShowPanel();
}

void InsightPart::MaterialSystemChange() {
    // An index with no salt-out model falls back to the Formulate material system.
    if (!saltout::HasModel(view_.MaterialSystem)) {
        view_.MaterialSystem = saltout::kFormulateMaterialSystem;
    }
    CheckFluid();
    ShowPanel();
}

void InsightPart::CapBtnClick() {
    CheckFluid();
    // The rating is refreshed first so the cap uses the current temperature and material system.
    // The blend is solved only when the cap changed the request.
    if (CapGradeRequest()) {
        form_.Request().SolveAndShow();
    }
}

void InsightPart::FollowDrySwitch() {
    const bool wasFluid = view_.FluidBox.visible;
    ShowPanel();
    // The rating is refreshed only when the box goes from hidden to shown.
    if (view_.FluidBox.visible && !wasFluid) {
        CheckFluid();
    }
}

std::optional<saltout::DesignCheck> InsightPart::CheckGradeRequest() const {
    if (!form_.HasModel()) {
        return std::nullopt;
    }
    return workspace::CheckGradeRequest(form_.Solver(),
                                        saltout::DesignMaterialSystem(view_.MaterialSystem),
                                        view_.DesignTemperature.value);
}

void InsightPart::CheckFluid() {
    // The flag and the button are cleared first, so each early return leaves them off.
    view_.FluidFlagged = false;
    view_.CapBtn.enabled = false;
    const std::optional<saltout::DesignCheck> check = CheckGradeRequest();
    if (!check) {
        // With a model but no rating, a hint is shown; without a model, the text is empty.
        view_.FluidCheck.text =
            form_.HasModel() ? "The design temperature rates grade requests." : std::string();
        return;
    }
    view_.FluidCheck.text = saltout::DesignCheckText(*check, form_.Regional());
    view_.FluidFlagged = check->flagged;
    // A flagged request with no strongest grade leaves the button disabled, since there is nothing
    // to cap it at.
    view_.CapBtn.enabled = check->flagged && check->strongest.has_value();
}

bool InsightPart::CapGradeRequest() {
    if (!form_.HasModel() ||
        !workspace::CapGradeRequest(form_.Solver(),
                                    saltout::DesignMaterialSystem(view_.MaterialSystem),
                                    view_.DesignTemperature.value)) {
        return false;
    }
    // The input grid is redrawn only after the request was actually capped.
    form_.View().InputGrid.Redraw();
    return true;
}

void InsightPart::ShowPanel() {
    // The fluid box is the inverse of the Dry switch, and the panel shows while any one of its
    // three boxes does.
    view_.FluidBox.visible = !form_.View().DrySwitch.on;
    view_.Panel.visible =
        view_.DiagnosisBox.visible || view_.CostBox.visible || view_.FluidBox.visible;
}

}  // namespace mixtal::workspace
