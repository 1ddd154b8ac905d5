// SPDX-License-Identifier: Apache-2.0
#pragma once
// TFUS: the linear program of one fertilizer blend and its bounded-variable simplex solver.
//
// Entries (activities = materials, restrictions = nutrient rows) are records found by key in the
// dictionary ActRes: an activity's key is its upper-case code ("UREA"), a restriction's key is
// "_" + its upper-case code ("_N"). ActPtr holds the non-basic keys by slot, ResPtr the basic
// ones, and B[i][j] is the change of the basic entry in slot j per unit of the non-basic entry in
// slot i. Before the first pivot ActPtr = ActC (activities in model order) and ResPtr = ResC.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "lp/SimplexCore.h"
#include "lp/Tableau.h"

namespace mixtal::lp {

class TFUS {
    // The solver's numbers: the tableau B, the basis, and bounds, costs, levels and marginals
    // per slot while a solve runs. Declared first: B refers into it.
    TSimplexCore core_;

  public:
    // One entry of the model; fields in declaration order.
    struct DataType {
        bool LPRow = false;
        std::string Code;
        std::string Bound;
        std::string Name;
        std::string InvoiceName;
        double Cost = 0;
        double Price = 0;
        double LowerBound = 0;
        bool LowerPmt = false;
        double UpperBound = std::numeric_limits<double>::infinity();
        bool UpperPmt = false;
        double InputScale = 0;
        std::int32_t UnitNum = 0;
        std::int32_t Index = 0;
        bool Build = false;
        double Level = 0;
        double Marginal = 0;
        bool Basic = false;
        double MinBound = 0;
        double MaxBound = 0;
        double HoldLower = 0;
        double HoldUpper = 0;
    };
    // Records live in the dictionary's nodes, so references to them stay valid as it grows.
    using Dictionary = std::unordered_map<std::string, DataType>;

    TFUS();
    TFUS(const TFUS& other);
    TFUS& operator=(const TFUS& other);
    TFUS(TFUS&& other) noexcept;
    TFUS& operator=(TFUS&& other) noexcept;
    virtual ~TFUS();

    // ---- Fields ----
    DataType* Act = nullptr;       // record of the last ActSeek
    DataType* Res = nullptr;       // record of the last ResSeek
    DataType* TheValue = nullptr;  // record of the current entry
    TTableau& B = core_.Tableau();
    std::int32_t N = 0;  // activity slots - 1
    std::int32_t M = 0;  // restriction slots - 1
    std::int32_t ActNum = 0;
    std::int32_t ResNum = 0;
    std::int32_t InputNum = 0;
    std::int32_t ResRow = 0;
    std::int32_t ActRow = 0;
    std::int32_t InputCount = 0;
    std::string TheItem;
    std::int32_t ActOrder = 0;
    std::int32_t ResOrder = 0;
    std::int32_t Iteration = 0;
    Dictionary ActRes;
    std::vector<std::string> ResPtr;
    std::vector<std::string> ActPtr;
    std::vector<std::string> ResC;
    std::vector<std::string> ActC;
    std::vector<std::string> Input;
    std::vector<bool> PmtInput;
    bool Solved = false;
    // How the last Solve ended: NoModel before a model is made, Optimal from InitLP on (as
    // Solved is true), then what each Solve found.
    SolveOutcome Outcome = SolveOutcome::NoModel;
    bool gMetric = false;
    bool gGradeUsed = false;
    bool Minimize = false;
    std::string BND;
    std::string xLanguage = "EN";
    std::string xLocation = "001";
    std::string ProblemName;

    // ---- Building and reading a model ----
    void SetLengths(int NumActX, int NumResX);
    void InitLP();
    bool AddData(bool Restriction, const std::string& Loc, const std::string& Item,
                 const std::string& Name, double Cost, double Price, const std::string& Bound);
    bool AddRes(const std::string& ResCode, const std::string& Bound);
    void SetB(const std::string& ActCode, const std::string& ResCode, const std::string& Value);
    // Sets the coefficient of ActC[actSlot] in ResC[resSlot] of the model as built; after a
    // pivot the model goes back to the all-restrictions basis.
    void SetModelCoefficient(int actSlot, int resSlot, double value);
    void SetBB(int Row, int Col, double Value);
    double GetBB(int Row, int Col);
    void InitLPData(bool MPS);
    void BuildInput();
    bool Seek(const std::string& Code);
    bool ActSeek(const std::string& Code);
    bool ResSeek(const std::string& Code);
    int SeekActNum(const std::string& Code) const;
    int SeekResNum(const std::string& Code) const;
    int ItemUnique(bool Restriction, const std::string& Item) const;
    bool IsBasic(const std::string& Code);
    std::string TheActCode(int slot) const;
    std::string TheResCode(int slot) const;
    void SetRow(int slot) { ActNum = slot; }
    void SetCol(int slot) { ResNum = slot; }
    void SetRowPtr(int slot);
    void SetColPtr(int slot);

    // ---- Reading the model without moving a cursor ----
    // The record of a key exactly as given ("_N", "UREA"), or nullptr.
    const DataType* Find(const std::string& key) const;
    // Records in model order: the activities of ActC and the restrictions of ResC (nullptr for
    // a slot whose key has no record yet).
    std::span<const DataType* const> Activities() const;
    std::span<const DataType* const> Restrictions() const;
    // The solver's numbers of the last solve: bounds, costs, levels and marginals per slot, the
    // basis and the tableau (the cost analysis reads them).
    const TSimplexCore& SolverCore() const { return core_; }

    // ---- Cursors ----
    void RewindAct();
    void NextAct();
    bool EofAct() const;
    void RewindRes();
    void NextRes();
    bool EofRes() const;
    void ActFirst() { ActOrder = 0; }
    void ActNext() { ++ActOrder; }
    bool ActEof() const;
    std::string ActID() const;
    double ActValue();
    std::int32_t ActUnit();
    void ResFirst() { ResOrder = 0; }
    void ResNext() { ++ResOrder; }
    bool ResEof() const;
    std::string ResID(int i) const;
    double ResValue();
    std::int32_t ResUnit();
    void ResRowFirst() { ResRow = 0; }
    void ResRowNext() { ++ResRow; }
    bool ResRowEof() const;
    std::string ResRowCode() const;
    void InputFirst() { InputNum = 0; }
    void InputNext() { ++InputNum; }
    bool InputEof() const;
    std::string InputCode(int i) const;
    bool ActMixed() const { return true; }
    bool ResMixed() const { return true; }

    // ---- Accessors of the current entry (TheItem); throw ItemNotFound after a failed Seek ----
    std::string GetName() const;
    void SetName(const std::string& value);
    std::string GetInName() const;
    void SetInName(const std::string& value);
    std::string GetCode() const;
    void SetCode(const std::string& value);
    std::string GetBound() const;
    void SetBound(const std::string& value);
    double GetCost() const;
    void SetCost(double value);
    double GetPrice() const;
    void SetPrice(double value);
    double GetLower() const;
    void SetLower(double value);
    double GetUpper() const;
    void SetUpper(double value);
    double GetScale() const;
    void SetScale(double value);
    bool GetLowPmt() const;
    void SetLowPmt(bool value);
    bool GetUpPmt() const;
    void SetUpPmt(bool value);
    double GetLevel() const;
    void SetLevel(double value);
    double GetMarginal() const;
    void SetMarginal(double value);
    bool GetBasic() const;
    void SetBasic(bool value);
    std::int32_t GetUnitNum() const;
    void SetUnitNum(std::int32_t value);
    std::int32_t GetIndex() const;
    void SetIndex(std::int32_t value);
    bool GetLPRow() const;
    void SetLPRow(bool value);
    bool GetBuild() const;
    void SetBuild(bool value);
    double GetHoldLo() const;
    void SetHoldLo(double value);
    double GetHoldUp() const;
    void SetHoldUp(double value);

    // ---- Accessors of the activity cursor (ActPtr[ActNum]) ----
    std::string GetActName() const;
    void SetActName(const std::string& value);
    std::string GetActCode() const;
    void SetActCode(const std::string& value);
    std::string GetRowCode() const;
    void SetRowCode(const std::string& value);
    std::string GetActBound() const;
    void SetActBound(const std::string& value);
    double GetActCost() const;
    void SetActCost(double value);
    double GetActPrice() const;
    void SetActPrice(double value);
    double GetActLower() const;
    void SetActLower(double value);
    double GetActUpper() const;
    void SetActUpper(double value);
    double GetActScale() const;
    void SetActScale(double value);
    bool GetActLowerPmt() const;
    void SetActLowerPmt(bool value);
    bool GetActUpperPmt() const;
    void SetActUpperPmt(bool value);
    double GetActLevel() const;
    double GetActMarginal() const;
    bool GetActBasic() const;

    // ---- Accessors of the restriction cursor (ResPtr[ResNum]) ----
    std::string GetResName() const;
    void SetResName(const std::string& value);
    std::string GetResCode() const;
    void SetResCode(const std::string& value);
    std::string GetColCode() const;
    std::string GetResBound() const;
    void SetResBound(const std::string& value);
    double GetResLower() const;
    void SetResLower(double value);
    double GetResUpper() const;
    void SetResUpper(double value);
    double GetResScale() const;
    void SetResScale(double value);
    bool GetResLowerPmt() const;
    void SetResLowerPmt(bool value);
    bool GetResUpperPmt() const;
    void SetResUpperPmt(bool value);
    double GetResLevel() const;
    double GetResMarginal() const;
    bool GetResBasic() const;

    // ---- Model-level properties ----
    std::int32_t GetNumAct() const { return N; }
    std::int32_t GetNumRes() const { return M; }
    std::int32_t GetInputCount() const { return InputCount; }
    std::int32_t GetInputNum() const { return InputNum; }
    void SetInputNum(std::int32_t value) { InputNum = value; }
    std::int32_t GetResRow() const { return ResRow; }
    void SetResRow(std::int32_t value) { ResRow = value; }
    std::int32_t GetActNum() const { return ActNum; }
    void SetActNum(std::int32_t value) { ActNum = value; }
    std::int32_t GetResNum() const { return ResNum; }
    void SetResNum(std::int32_t value) { ResNum = value; }
    bool IsSolved() const { return Solved; }
    SolveOutcome GetOutcome() const { return Outcome; }
    // The tableau method, the revised method, or (the default) the one that suits the size of
    // the model; both take the same pivots by the same rules. While the trace is on, the
    // tableau method, whose tableau the trace shows.
    SolveMethod GetSolveMethod() const { return xSolveMethod; }
    void SetSolveMethod(SolveMethod value) { xSolveMethod = value; }
    bool GetObjMinimize() const { return Minimize; }
    std::string GetProblem() const { return ProblemName; }
    void SetProblem(const std::string& value) { ProblemName = value; }
    std::string GetLocation() const { return xLocation; }
    void SetLocation(const std::string& value) { xLocation = value; }
    std::string GetLanguage() const { return xLanguage; }
    void SetLanguage(const std::string& value) { xLanguage = value; }
    bool GetMetric() const { return gMetric; }
    void SetMetric(bool value) { gMetric = value; }
    bool GetGradeUsed() const { return gGradeUsed; }
    void SetGradeUsed(bool value) { gGradeUsed = value; }
    static double GetBigNumber() { return std::numeric_limits<double>::infinity(); }
    std::string GetIterations() const { return std::to_string(Iteration); }
    double GetObjValue() const;
    double GetProduct() const;
    double GetTotalCost() const;
    double GetTotalPrice() const;
    double GetTotalMargin() const;

    // ---- Solver ----
    // Solves in place from the basis the model holds. False when the bounds cannot all be met,
    // the cost has no lower limit, the model has fewer than two activity slots, a non-basic
    // entry has no finite bound to start from, the numbers break down or the pivot limit is
    // reached. Levels and marginals are finite afterwards in every case.
    bool Solve();
    double ColPivot(int& Row0, int& Col0, double& ColBound, bool& ColOK);
    double RowPivot(int& Row0, int& Col0, double& RowBound, bool& RowOK);
    void Transform(int Row0, int Col0, double NewBound);
    void InputTransform();

    // ---- Maximum grade and saved bounds ----
    void MaxGrade(double& xN, double& xP, double& xK);
    void HoldBounds();
    void ReStoreBounds();
    bool GetGrade();
    void SetGrade(bool Value);
    double GetMaxBound() const { return 0; }

    // ---- Trace and report (shared by all solver objects) ----
    static bool GetTrace();
    static void SetTrace(bool value);
    static std::vector<std::string>& ReportLines();
    static std::string& ReportLine();
    // Folder "Report.txt" is saved into (UsrPath of the program); the working folder when empty.
    static void SetReportFolder(const std::filesystem::path& folder);
    static std::filesystem::path ReportFolder();
    // Back to the start-of-run state: one line " ", an empty current line, the switch off.
    static void ResetReport();
    void ShowB();
    void TraceData(int I0, int J0, const std::string& pType);
    void ReportSol(std::vector<std::string>& Report);

    // ---- Model as built (for writers) ----
    // Coefficient of activity ActC[actSlot] in restriction ResC[resSlot], whatever pivots the
    // tableau went through since the model was built.
    double ModelCoefficient(int actSlot, int resSlot) const;
    // True while ActPtr = ActC, ResPtr = ResC and B holds the coefficients as built.
    bool InModelOrder() const { return !core_.Permuted(); }
    // Puts the model back into the all-restrictions basis (B := the coefficients as built).
    void RestoreModelOrder();

    // Tolerances of the solver: a basic level counts as within its bounds when it is outside by
    // no more than kFeasibilityTolerance x max(1, |bound|); a marginal within kDualTolerance of 0
    // counts as 0; a tableau element below kPivotTolerance in magnitude is never pivoted on.
    static constexpr double kFeasibilityTolerance = TSimplexCore::kFeasibilityTolerance;
    static constexpr double kDualTolerance = TSimplexCore::kDualTolerance;
    static constexpr double kPivotTolerance = TSimplexCore::kPivotTolerance;

  protected:
    // Appends a new entry under a key known to be absent, in the next slot (bulk builders).
    DataType& AppendEntry(bool restriction, const std::string& key, const std::string& code);
    // Replaces the model with the one of `fresh`; the caller's settings stay.
    void TakeModelFrom(TFUS&& fresh) noexcept;
    DataType& Record(const std::string& key) const;
    DataType* FindRecord(const std::string& key) const;

  private:
    class PivotKeeper;

    // Fills a freshly made record with the defaults of a new entry.
    static void StartEntry(DataType& record, bool restriction, const std::string& key,
                           const std::string& code, const std::string& name, int slot);
    DataType& Current() const;
    DataType& ActCursorRecord() const;
    DataType& ResCursorRecord() const;
    void CopyFrom(const TFUS& other);
    void MoveFrom(TFUS& other) noexcept;
    // The keys, slots or records changed: the solver binds its slots again before it solves.
    void ShapeChanged() { ++shapeRevision_; }

    SolveOutcome SolveInPlace(long& pivots);
    // Records of every entry in model order, looked up again after a change of the shape.
    void BindRecords() const;
    bool BindSlots();
    // Bounds and costs from the records into the solver's arrays, each checked where it
    // changed; the outcome that stops the solve when one cannot be used.
    std::optional<SolveOutcome> GatherInputs();
    // Levels and marginals as the records hold them, for the single steps.
    void GatherSolution();
    void ScatterSolution();
    void ClearNonFinite();
    SolveMethod EffectiveMethod() const;
    long PivotLimit() const;
    // Sum over the activities in the blend (level above 0) of the given per-unit figure times
    // the level in user units: the blend's total cost or total price.
    double SumOverBlend(double DataType::*perUnit) const;

    // Record of each entry in model order (ActC, then ResC), bound once per change of the
    // model's shape.
    mutable std::vector<DataType*> entryRecord_;
    std::uint64_t shapeRevision_ = 1;
    mutable std::uint64_t recordsRevision_ = 0;
    std::uint64_t boundRevision_ = 0;
    // Every bound and cost in the solver's arrays was checked when it was taken.
    bool inputsChecked_ = false;
    SolveMethod xSolveMethod = SolveMethod::Automatic;
    // A solve has run since InitLP: the totals then describe the solution even when it needed
    // no pivot.
    bool solveRan_ = false;
};

}  // namespace mixtal::lp
