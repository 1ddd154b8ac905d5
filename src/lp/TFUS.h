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
#include <string>
#include <unordered_map>
#include <vector>

namespace mixtal::lp {

// Dense n x m table of doubles, stored column by column so that the pivot's inner loops run
// over contiguous memory.
class TTableau {
  public:
    TTableau() = default;
    TTableau(int rows, int cols) { Resize(rows, cols); }

    void Resize(int rows, int cols);
    void Fill(double value);
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Contains(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }

    double& operator()(int row, int col) { return data_[Offset(row, col)]; }
    double operator()(int row, int col) const { return data_[Offset(row, col)]; }
    double* Column(int col) { return data_.data() + static_cast<std::size_t>(col) * rows_; }
    const double* Column(int col) const {
        return data_.data() + static_cast<std::size_t>(col) * rows_;
    }

  private:
    std::size_t Offset(int row, int col) const {
        return static_cast<std::size_t>(col) * rows_ + static_cast<std::size_t>(row);
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<double> data_;
};

class TFUS {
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
    TTableau B;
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
    bool InModelOrder() const { return !permuted_; }
    // Puts the model back into the all-restrictions basis (B := the coefficients as built).
    void RestoreModelOrder();

    // Tolerances of the solver: a basic level counts as within its bounds when it is outside by
    // no more than kFeasibilityTolerance x max(1, |bound|); a marginal within kDualTolerance of 0
    // counts as 0; a tableau element below kPivotTolerance in magnitude is never pivoted on.
    static constexpr double kFeasibilityTolerance = 1e-10;
    static constexpr double kDualTolerance = 1e-11;
    static constexpr double kPivotTolerance = 1e-9;

  protected:
    // Appends a new entry under a key known to be absent, in the next slot (bulk builders).
    DataType& AppendEntry(bool restriction, const std::string& key, const std::string& code);
    // Replaces the model with the one of `fresh`; the caller's settings stay.
    void TakeModelFrom(TFUS&& fresh) noexcept;
    DataType& Record(const std::string& key) const;
    DataType* FindRecord(const std::string& key) const;

  private:
    struct DualChoice;
    struct PrimalChoice;

    // Fills a freshly made record with the defaults of a new entry.
    static void StartEntry(DataType& record, bool restriction, const std::string& key,
                           const std::string& code, const std::string& name, int slot);
    DataType& Current() const;
    DataType& ActCursorRecord() const;
    DataType& ResCursorRecord() const;
    void CopyFrom(const TFUS& other);
    void MoveFrom(TFUS& other) noexcept;

    bool SolveLoop(long& pivots);
    void BindSlots();
    bool InputsAreFinite() const;
    bool InitSolve();
    void RefreshMarginals();
    void RefreshBasicLevels();
    void SnapBasicLevelsToBounds();
    bool LevelsAreFinite() const;
    void ClearNonFinite();
    DualChoice ChooseDualStep() const;
    PrimalChoice ChoosePrimalStep() const;
    void DoTransform(int Row0, int Col0, double NewBound);
    void KeepModelCoefficients();
    long PivotLimit() const;
    // Sum over the activities in the blend (level above 0) of the given per-unit figure times
    // the level in user units: the blend's total cost or total price.
    double SumOverBlend(double DataType::*perUnit) const;

    // Record of each slot of ActPtr / ResPtr, bound at the start of a solve, so that no pivot
    // pays a key lookup.
    std::vector<DataType*> actRecords_;
    std::vector<DataType*> resRecords_;
    // The coefficients as built, kept from the first pivot on (model order: ActC x ResC).
    TTableau model_;
    bool permuted_ = false;
    // A solve has run since InitLP: the totals then describe the solution even when it needed
    // no pivot.
    bool solveRan_ = false;
};

}  // namespace mixtal::lp
