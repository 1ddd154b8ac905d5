// SPDX-License-Identifier: Apache-2.0
#pragma once
// The panel beside the output area of the Formulate page. After a failed solve it says why the
// blend cannot be made and what to change; after a solved one, what one more unit of each
// request costs, the cost at which each unused material would come in and the range over which
// each used one keeps its place; and for a fluid blend (Dry switch off) it rates the grade
// request against a design temperature and can cap it at the strongest grade of its ratio that
// stays in solution there, then solve at that grade. It adds to the documents' "Solve Failed!",
// which stays as it is.

#include <optional>
#include <string>

#include "saltout/DesignTemperature.h"
#include "lp/Diagnosis.h"
#include "workspace/FormulateForm.h"
#include "workspace/GridSource.h"
#include "lp/Sensitivity.h"
#include "workspace/ViewState.h"

namespace mixtal::workspace {

class InsightPart;

// What the panel shows, as plain values.
struct InsightView {
    ControlState Panel{false, true};  // hidden while it has nothing to show

    // ---- Why the blend failed ----
    ControlState DiagnosisBox{false, true};
    MemoState Diagnosis;

    // ---- What the blend costs ----
    ControlState CostBox{false, true};
    LabelState CostSummary{true, ""};
    GridState NutrientGrid;
    GridState MaterialGrid;

    // ---- Fluid blends ----
    ControlState FluidBox{false, true};                       // shown while the Dry switch is off
    SpinState DesignTemperature{{true, true}, 32, -20, 120};  // °F
    int MaterialSystem = saltout::k55PolyUAN;                 // of saltout::kMaterialSystemNames
    LabelState FluidCheck{true, ""};
    bool FluidFlagged = false;  // the grade request salts out above the design temperature
    ButtonState CapBtn{{true, false}, "Max in solution"};
};

// One row per request of the solved blend: its name, side, the value asked and the cost of one
// more unit with how far that cost holds.
class NutrientCostGrid : public GridSource {
  public:
    enum Column { RequestColumn = 0, SideColumn, AskedColumn, CostColumn, HoldsColumn };
    static constexpr int kColumns = 5;

    explicit NutrientCostGrid(InsightPart& part) : part_(part) {}
    const GridState& State() const override;
    std::string Header(int column) override;
    GridCell Cell(int row, int column) override;
    bool SetText(int, int, const std::string&) override { return false; }
    bool SetChecked(int, int, bool) override { return false; }

  private:
    InsightPart& part_;
};

// One row per material: its amount and cost in the blend, and the cost at which it comes in
// (unused) or the range over which it keeps its place (used).
class MaterialRangeGrid : public GridSource {
  public:
    enum Column { MaterialColumn = 0, AmountColumn, CostColumn, PlaceColumn };
    static constexpr int kColumns = 4;

    explicit MaterialRangeGrid(InsightPart& part) : part_(part) {}
    const GridState& State() const override;
    std::string Header(int column) override;
    GridCell Cell(int row, int column) override;
    bool SetText(int, int, const std::string&) override { return false; }
    bool SetChecked(int, int, bool) override { return false; }

  private:
    InsightPart& part_;
};

class InsightPart : public FormPart {
  public:
    // Joins the form's parts; leaves them when destroyed.
    explicit InsightPart(TFormulateForm& form);
    ~InsightPart() override;
    InsightPart(const InsightPart&) = delete;
    InsightPart& operator=(const InsightPart&) = delete;

    InsightView& View() { return view_; }
    TFormulateForm& Form() { return form_; }
    NutrientCostGrid& NutrientGrid() { return nutrientGrid_; }
    MaterialRangeGrid& MaterialGrid() { return materialGrid_; }
    const std::optional<lp::SolutionCosts>& Costs() const { return costs_; }
    const std::optional<lp::Diagnosis>& LastDiagnosis() const { return diagnosis_; }

    // ---- The form's moments ----
    void ModelShown() override;
    void BlendSolved(bool solved) override;
    void MaxGradeShown() override;

    // ---- Handlers ----
    void DesignTemperatureChange();
    void MaterialSystemChange();
    // "Max in solution": the grade request capped at the strongest grade of its ratio that
    // stays in solution at the design temperature, and solved.
    void CapBtnClick();
    // The fluid box follows the Dry switch (which the units part sets); run before the panel
    // is shown.
    void FollowDrySwitch();

    // The grade request rated at the design temperature: nothing outside grade mode or without
    // an N, P or K row.
    std::optional<saltout::DesignCheck> CheckGradeRequest() const;

  private:
    void Clear();
    void ShowCosts();
    void ShowDiagnosis();
    void CheckFluid();
    bool CapGradeRequest();
    void ShowPanel();

    TFormulateForm& form_;
    InsightView view_;
    NutrientCostGrid nutrientGrid_;
    MaterialRangeGrid materialGrid_;
    std::optional<lp::SolutionCosts> costs_;
    std::optional<lp::Diagnosis> diagnosis_;
};

}  // namespace mixtal::workspace
