// SPDX-License-Identifier: Apache-2.0
#include "lp/TFUS.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// True when the text holds an underscore at any position, not only at the front; restriction keys
// are told apart from activity keys this way.
bool ContainsUnderscore(const std::string& text) {
    return text.find('_') != std::string::npos;
}

// Drops the first character whenever the code holds an underscore anywhere, so "_N" reads as "N"
// while "N" is returned unchanged.
std::string DropMarker(const std::string& code) {
    return ContainsUnderscore(code) && !code.empty() ? code.substr(1) : code;
}

// The slot is tested for being negative before the cast to size_t, so -1 (the cursor value before
// the first entry) fails here instead of wrapping to a huge index.
template <typename Container>
bool ValidSlot(const Container& slots, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < slots.size();
}

}  // namespace

// ---------------------------------------------------------------- life cycle

TFUS::TFUS() = default;
TFUS::~TFUS() = default;

// The members start from their defaults and are then overwritten, so the copy holds records of its
// own and no pointer into the other model's dictionary.
TFUS::TFUS(const TFUS& other) {
    CopyFrom(other);
}

// Self-assignment is skipped, so CopyFrom never builds a dictionary copy from the object it is
// about to overwrite.
TFUS& TFUS::operator=(const TFUS& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

// The moved-from model ends with its Act, Res and TheValue pointers null; see TakeModelFrom.
TFUS::TFUS(TFUS&& other) noexcept {
    MoveFrom(other);
}

TFUS& TFUS::operator=(TFUS&& other) noexcept {
    if (this != &other) {
        MoveFrom(other);
    }
    return *this;
}

void TFUS::CopyFrom(const TFUS& other) {
    // Records are owned by the dictionary; the references into it are carried over by key.
    Dictionary copy = other.ActRes;
    // Maps each record address in the source dictionary to the address of the same key's record in
    // the new copy, so every stored pointer can be carried over by key.
    std::unordered_map<const DataType*, DataType*> moved;
    for (const auto& [key, record] : other.ActRes) {
        moved[&record] = &copy.at(key);
    }
    // A pointer that is null, or that points at no record of the source dictionary, comes out as
    // nullptr rather than as a pointer into the other model.
    auto remap = [&moved](const DataType* pointer) -> DataType* {
        const auto found = moved.find(pointer);
        return found == moved.end() ? nullptr : found->second;
    };
    Act = remap(other.Act);
    Res = remap(other.Res);
    TheValue = remap(other.TheValue);
    core_ = other.core_;
    N = other.N;
    M = other.M;
    ActNum = other.ActNum;
    ResNum = other.ResNum;
    InputNum = other.InputNum;
    ResRow = other.ResRow;
    ActRow = other.ActRow;
    InputCount = other.InputCount;
    TheItem = other.TheItem;
    ActOrder = other.ActOrder;
    ResOrder = other.ResOrder;
    Iteration = other.Iteration;
    // Taken only after every pointer has been remapped into the copy, so the remapped addresses
    // stay those of the records now held in ActRes.
    ActRes = std::move(copy);
    ResPtr = other.ResPtr;
    ActPtr = other.ActPtr;
    ResC = other.ResC;
    ActC = other.ActC;
    Input = other.Input;
    PmtInput = other.PmtInput;
    Solved = other.Solved;
    Outcome = other.Outcome;
    gMetric = other.gMetric;
    gGradeUsed = other.gGradeUsed;
    Minimize = other.Minimize;
    BND = other.BND;
    xLanguage = other.xLanguage;
    xLocation = other.xLocation;
    ProblemName = other.ProblemName;
    // entryRecord_ gets the same length as the source and each element goes through remap, so its
    // positions line up with the source's.
    entryRecord_.resize(other.entryRecord_.size());
    std::transform(other.entryRecord_.begin(), other.entryRecord_.end(), entryRecord_.begin(),
                   remap);
    shapeRevision_ = other.shapeRevision_;
    recordsRevision_ = other.recordsRevision_;
    boundRevision_ = other.boundRevision_;
    inputsChecked_ = other.inputsChecked_;
    xSolveMethod = other.xSolveMethod;
    solveRan_ = other.solveRan_;
}

void TFUS::MoveFrom(TFUS& other) noexcept {
    // Moving the dictionary keeps every record where it is, so the references stay valid.
    TakeModelFrom(std::move(other));
    InputNum = other.InputNum;
    ResRow = other.ResRow;
    ActRow = other.ActRow;
    InputCount = other.InputCount;
    ActOrder = other.ActOrder;
    ResOrder = other.ResOrder;
    Input = std::move(other.Input);
    PmtInput = std::move(other.PmtInput);
    gMetric = other.gMetric;
    gGradeUsed = other.gGradeUsed;
    BND = std::move(other.BND);
    xLanguage = std::move(other.xLanguage);
    xLocation = std::move(other.xLocation);
    ProblemName = std::move(other.ProblemName);
    xSolveMethod = other.xSolveMethod;
}

void TFUS::TakeModelFrom(TFUS&& fresh) noexcept {
    // std::exchange nulls the pointers in the donor, so only this object refers to the records
    // that now move with the dictionary.
    Act = std::exchange(fresh.Act, nullptr);
    Res = std::exchange(fresh.Res, nullptr);
    TheValue = std::exchange(fresh.TheValue, nullptr);
    core_ = std::move(fresh.core_);
    N = fresh.N;
    M = fresh.M;
    ActNum = fresh.ActNum;
    ResNum = fresh.ResNum;
    TheItem = std::move(fresh.TheItem);
    Iteration = fresh.Iteration;
    ActRes = std::move(fresh.ActRes);
    ResPtr = std::move(fresh.ResPtr);
    ActPtr = std::move(fresh.ActPtr);
    ResC = std::move(fresh.ResC);
    ActC = std::move(fresh.ActC);
    Solved = fresh.Solved;
    Outcome = fresh.Outcome;
    Minimize = fresh.Minimize;
    entryRecord_ = std::move(fresh.entryRecord_);
    // Revisions count up from wherever either model stood, so no binding is taken for current.
    shapeRevision_ = std::max(shapeRevision_, fresh.shapeRevision_) + 1;
    // A bound binding stays current only if it was current for the donor's shape. Example: own
    // shape 5, donor shape 3 with boundRevision_ 3 gives shape 6 and bound 6; a donor bound of 2
    // gives 0.
    boundRevision_ = fresh.boundRevision_ == fresh.shapeRevision_ ? shapeRevision_ : 0;
    recordsRevision_ = fresh.recordsRevision_ == fresh.shapeRevision_ ? shapeRevision_ : 0;
    inputsChecked_ = fresh.inputsChecked_;
    solveRan_ = fresh.solveRan_;
}

// ---------------------------------------------------------------- records

TFUS::DataType* TFUS::FindRecord(const std::string& key) const {
    const auto found = ActRes.find(key);
    // Constness covers the model's shape, not the values in its records (the solver and the
    // accessors write levels and bounds through const lookups).
    return found == ActRes.end() ? nullptr : const_cast<DataType*>(&found->second);
}

// Throws ItemNotFound for an unknown key; Solve catches that exception only to mark the model
// unsolved and then rethrows it.
TFUS::DataType& TFUS::Record(const std::string& key) const {
    DataType* record = FindRecord(key);
    if (record == nullptr) {
        throw ItemNotFound(key);
    }
    return *record;
}

TFUS::DataType& TFUS::Current() const {
    return Record(TheItem);
}

// ActNum is -1 after SetLengths and InitLP and can run past the last slot through NextAct, so
// accessors that use this cursor throw std::out_of_range instead of indexing outside ActPtr.
TFUS::DataType& TFUS::ActCursorRecord() const {
    if (!ValidSlot(ActPtr, ActNum)) {
        throw std::out_of_range("activity cursor " + std::to_string(ActNum) + " is not on a slot");
    }
    return Record(ActPtr[ActNum]);
}

TFUS::DataType& TFUS::ResCursorRecord() const {
    if (!ValidSlot(ResPtr, ResNum)) {
        throw std::out_of_range("restriction cursor " + std::to_string(ResNum) +
                                " is not on a slot");
    }
    return Record(ResPtr[ResNum]);
}

// ---------------------------------------------------------------- building

void TFUS::SetLengths(int NumActX, int NumResX) {
    // A negative count becomes an empty model rather than a failed assign.
    NumActX = std::max(NumActX, 0);
    NumResX = std::max(NumResX, 0);
    ActPtr.assign(NumActX, std::string());
    ActC.assign(NumActX, std::string());
    ResPtr.assign(NumResX, std::string());
    ResC.assign(NumResX, std::string());
    core_.Resize(NumActX, NumResX);
    ShapeChanged();
    // Both cursors start at -1 so the first AppendEntry, AddData or AddRes lands in slot 0.
    ActNum = -1;
    ResNum = -1;
}

void TFUS::InitLP() {
    ResNum = -1;
    ActNum = -1;
    // N and M hold the index of the last slot, not the count: 3 activity slots give N = 2, and no
    // slots give -1.
    N = static_cast<std::int32_t>(ActPtr.size()) - 1;
    M = static_cast<std::int32_t>(ResPtr.size()) - 1;
    Minimize = true;
    Iteration = 0;
    Solved = true;
    Outcome = SolveOutcome::Optimal;
    solveRan_ = false;
    Act = nullptr;
    Res = nullptr;
    TheValue = nullptr;
    // The dictionary is replaced, so the record pointers and entryRecord_ are cleared with it,
    // since anything they held would point into the discarded records.
    ActRes = Dictionary();
    entryRecord_.clear();
    ShapeChanged();
}

// Always takes the next free slot, even when the key already sits in an earlier one.
TFUS::DataType& TFUS::AppendEntry(bool restriction, const std::string& key,
                                  const std::string& code) {
    std::vector<std::string>& slots = restriction ? ResPtr : ActPtr;
    std::vector<std::string>& order = restriction ? ResC : ActC;
    std::int32_t& cursor = restriction ? ResNum : ActNum;
    // Throws when cursor + 1 is past the last slot, e.g. a third entry after SetLengths(2, ...).
    if (!ValidSlot(slots, cursor + 1)) {
        throw std::out_of_range("no free " + std::string(restriction ? "restriction" : "activity") +
                                " slot for \"" + key + "\"");
    }
    ++cursor;
    slots[cursor] = key;
    order[cursor] = key;
    ShapeChanged();
    const auto [entry, created] = ActRes.try_emplace(key);
    DataType& record = entry->second;
    // A reused record is reset to defaults first, so levels, marginals and bounds from its earlier
    // use do not survive into the new entry.
    if (!created) {
        record = DataType();
    }
    StartEntry(record, restriction, key, code, code, cursor);
    TheValue = &record;
    TheItem = key;
    return record;
}

void TFUS::StartEntry(DataType& record, bool restriction, const std::string& key,
                      const std::string& code, const std::string& name, int slot) {
    record.LPRow = restriction;
    record.Name = name;
    record.Code = code;
    record.LowerPmt = restriction;
    // Restrictions start with a lower-bound permission and scale 100, activities with no such flag
    // and scale 2000; the scale later divides the cost in InputTransform.
    record.InputScale = restriction ? 100 : 2000;
    record.Index = slot;
    // The weight row and the product column get scale 1 and an upper bound of 0; the weight row
    // also gets no lower-bound permission, so BuildInput leaves it out unless a flag is set later.
    if (key == "_WT") {
        record.LowerPmt = false;
        record.InputScale = 1;
        record.UpperBound = 0;
    } else if (key == "PRODUCT") {
        record.InputScale = 1;
        record.UpperBound = 0;
    }
}

bool TFUS::AddData(bool Restriction, const std::string& /*Loc*/, const std::string& Item,
                   const std::string& Name, double Cost, double Price,
                   const std::string& /*Bound*/) {
    const std::string item = UpperCase(Item);
    // An item already holding an underscore keeps its key as is: "wt" becomes "_WT", while "_WT"
    // or "N_2" are used unchanged.
    const std::string key = Restriction && !ContainsUnderscore(item) ? "_" + item : item;
    std::vector<std::string>& slots = Restriction ? ResPtr : ActPtr;
    std::vector<std::string>& order = Restriction ? ResC : ActC;
    std::int32_t& cursor = Restriction ? ResNum : ActNum;

    DataType* existing = FindRecord(key);
    int slot = -1;
    // Trusts the stored Index only when that slot really holds this key, since the Index may be
    // stale after a pivot or after a record was moved.
    if (existing != nullptr && ValidSlot(slots, existing->Index) && slots[existing->Index] == key) {
        slot = existing->Index;  // the usual case, without a walk over the slots
    } else {
        // Falls back to a case-insensitive search from the last slot down; -1 means the key holds
        // no slot yet.
        slot = Restriction ? SeekResNum(key) : SeekActNum(key);
    }
    if (slot < 0) {
        if (!ValidSlot(slots, cursor + 1)) {
            throw std::out_of_range("no free " +
                                    std::string(Restriction ? "restriction" : "activity") +
                                    " slot for \"" + key + "\"");
        }
        ++cursor;
        slots[cursor] = key;
        order[cursor] = key;
        slot = cursor;
    }
    ShapeChanged();
    // Cost, price, name and code are set only for a new record; a repeat AddData for a known item
    // keeps the values it already has.
    if (existing == nullptr) {
        existing = &ActRes[key];
        StartEntry(*existing, Restriction, key, item, Name, slot);
        existing->Cost = Cost;
        existing->Price = Price;
    }
    TheValue = existing;
    TheItem = key;
    return true;
}

bool TFUS::AddRes(const std::string& ResCode, const std::string& Bound) {
    const std::string code = UpperCase(ResCode);
    // The underscore is prefixed unconditionally here, unlike AddData, so "WT" and "_WT" give
    // different keys.
    const std::string key = "_" + code;
    // Like AppendEntry, this takes a fresh slot even when the key is already placed.
    if (!ValidSlot(ResPtr, ResNum + 1)) {
        throw std::out_of_range("no free restriction slot for \"" + key + "\"");
    }
    ++ResNum;
    ResPtr[ResNum] = key;
    ResC[ResNum] = key;
    ShapeChanged();
    // Checked before the subscript below, which creates the record when it is missing.
    const bool isNew = FindRecord(key) == nullptr;
    DataType* record = &ActRes[key];
    record->LPRow = true;
    record->Name = code;
    record->Code = code;
    record->UpperBound = kInfinity;
    record->LowerBound = 0;
    record->Cost = 0;
    record->Price = 0;
    record->Level = 0;
    record->Marginal = 0;
    record->Basic = false;
    record->Build = true;
    record->Index = ResNum;
    record->Bound = Bound;
    record->InputScale = 100;
    // The weight restriction is fixed at exactly 0 with scale 1 only when first created; a
    // repeated AddRes("WT") leaves the bounds set above, 0 to infinity, and scale 100.
    if (isNew && code == "WT") {
        record->InputScale = 1;
        record->UpperBound = 0;
        record->LowerBound = 0;
    }
    return true;
}

void TFUS::SetB(const std::string& ActCode, const std::string& ResCode, const std::string& Value) {
    const DataType* activity = FindRecord(ActCode);
    const DataType* restriction = FindRecord("_" + ResCode);
    const auto value = ParseNumber(Value);
    // An unknown activity, unknown restriction or value text that does not parse leaves the model
    // unchanged without any error.
    if (activity == nullptr || restriction == nullptr || !value) {
        return;
    }
    if (core_.Permuted()) {
        // The tableau no longer holds coefficients: the edit goes into the model as built, and
        // the next solve starts again from the all-restrictions basis.
        const auto a = std::find(ActC.begin(), ActC.end(), ActCode) - ActC.begin();
        const auto r = std::find(ResC.begin(), ResC.end(), "_" + ResCode) - ResC.begin();
        // A key missing from the build order gives an index equal to the list size, which
        // SetModelCoefficient rejects.
        SetModelCoefficient(static_cast<int>(a), static_cast<int>(r), *value);
        return;
    }
    // Before any pivot a record's Index is its tableau row or column, so the cell is addressed
    // directly.
    if (B.Contains(activity->Index, restriction->Index)) {
        B(activity->Index, restriction->Index) = *value;
    }
}

void TFUS::SetModelCoefficient(int actSlot, int resSlot, double value) {
    // Out-of-range slots are ignored, so a caller that did not find its key changes nothing.
    if (actSlot < 0 || resSlot < 0 || actSlot >= static_cast<int>(ActC.size()) ||
        resSlot >= static_cast<int>(ResC.size())) {
        return;
    }
    core_.SetCoefficient(actSlot, resSlot, value);
    // Every write to the built model throws away the current basis: slot order, Index, Basic and
    // Marginal go back to the state before the first pivot.
    RestoreModelOrder();
}

void TFUS::SetBB(int Row, int Col, double Value) {
    // N <= 0 means at most one activity slot, which also makes the solver return false.
    if (N <= 0 || !B.Contains(Row, Col)) {
        return;
    }
    if (!core_.Permuted()) {
        B(Row, Col) = Value;
        return;
    }
    // After a pivot only a cell between a non-basic activity and a basic restriction is a
    // coefficient of the model; it is stored as built and the basis starts anew.
    const DataType* activity = FindRecord(ActPtr[Row]);
    const DataType* restriction = FindRecord(ResPtr[Col]);
    // A non-basic activity is one still in a row (LPRow false) and a basic restriction one still
    // in a column (LPRow true); any other cell holds a tableau value, not a coefficient, and the
    // write is dropped.
    if (activity == nullptr || restriction == nullptr || activity->LPRow || !restriction->LPRow) {
        return;
    }
    const auto a = std::find(ActC.begin(), ActC.end(), ActPtr[Row]) - ActC.begin();
    const auto r = std::find(ResC.begin(), ResC.end(), ResPtr[Col]) - ResC.begin();
    SetModelCoefficient(static_cast<int>(a), static_cast<int>(r), Value);
}

double TFUS::GetBB(int Row, int Col) {
    if (!ValidSlot(ActPtr, Row) || !ValidSlot(ResPtr, Col) || !B.Contains(Row, Col)) {
        // -1 marks an out-of-range cell, so a stored coefficient of -1 cannot be told apart from a
        // miss.
        return -1;
    }
    // Reading a cell also moves both cursors onto it, so the Act and Res cursor accessors then
    // address this row and column.
    ActNum = Row;
    ResNum = Col;
    return std::as_const(B)(Row, Col);
}

void TFUS::InitLPData(bool MPS) {
    if (MPS) {
        AddRes("WT", "WEIGHT");
    } else {
        AddData(true, "001", "WT", "WEIGHT", 0, 0, "E");
        AddData(false, "001", "PRODUCT", "Product", 0, 0, "LO");
    }
    if (ResPtr.empty() || ActPtr.empty()) {
        return;
    }
    // Whatever the calls above placed, the last restriction slot is the weight row and the last
    // activity slot the product, in both the tableau and the build order.
    ResPtr.back() = "_WT";
    ResC.back() = "_WT";
    ActPtr.back() = "PRODUCT";
    ActC.back() = "PRODUCT";
    ShapeChanged();
    // All coefficients are cleared here, so this must run before any SetB or SetBB.
    B.Fill(0);
    // The last column is the weight row: every activity enters it with 1 and the product with -1,
    // so its level is the sum of the materials minus the product. Example: levels 0.6 and 0.4 with
    // product 1 give 0.6 + 0.4 - 1 = 0, which meets the weight bounds of 0 to 0.
    const int last = B.Cols() - 1;
    for (int i = 0; i < B.Rows(); ++i) {
        B(i, last) = 1;
    }
    B(B.Rows() - 1, last) = -1;
    // Index is set to the last slot so direct tableau access through the record finds the row and
    // column just written.
    if (DataType* weight = FindRecord("_WT")) {
        weight->Index = last;
    }
    if (DataType* product = FindRecord("PRODUCT")) {
        product->Index = B.Rows() - 1;
    }
}

void TFUS::BuildInput() {
    std::vector<std::string> keys;
    std::vector<bool> lower;
    auto collect = [&](const std::vector<std::string>& order) {
        for (const std::string& key : order) {
            const DataType* record = FindRecord(key);
            if (record == nullptr) {
                continue;
            }
            // An entry allowed both bounds appears twice, lower first, and PmtInput tells the two
            // apart at the same position.
            if (record->LowerPmt) {
                keys.push_back(key);
                lower.push_back(true);
            }
            if (record->UpperPmt) {
                keys.push_back(key);
                lower.push_back(false);
            }
        }
    };
    collect(ResC);
    collect(ActC);
    InputCount = static_cast<std::int32_t>(keys.size());
    // An empty collection leaves the previous Input and PmtInput in place while InputCount drops
    // to 0.
    if (!keys.empty()) {
        Input = std::move(keys);
        PmtInput = std::move(lower);
    }
}

bool TFUS::Seek(const std::string& Code) {
    // After an empty code TheItem is "Error", so a following Current() looks up that key and
    // throws ItemNotFound unless such a record exists.
    TheItem = "Error";
    TheValue = nullptr;
    if (Code.empty()) {
        return false;
    }
    // A missing code still becomes TheItem, with TheValue null, so Current() then throws
    // ItemNotFound for that code.
    TheItem = Code;
    TheValue = FindRecord(Code);
    return TheValue != nullptr;
}

bool TFUS::ActSeek(const std::string& Code) {
    // Trimmed and upper-cased, with no underscore added, so only activity keys and full
    // restriction keys are found.
    DataType* record = FindRecord(UpperCase(Trim(Code)));
    if (record == nullptr) {
        return false;
    }
    Act = record;
    ActNum = record->Index;
    return true;
}

bool TFUS::ResSeek(const std::string& Code) {
    const std::string key = UpperCase(Trim(Code));
    DataType* record = FindRecord(key);
    if (record == nullptr) {
        // A restriction may be sought by its bare code: "n" finds "_N" when no record "N" exists.
        record = FindRecord("_" + key);
    }
    if (record == nullptr) {
        return false;
    }
    Res = record;
    // std::abs keeps a negative Index from becoming a negative cursor.
    ResNum = std::abs(record->Index);
    return true;
}

int TFUS::SeekActNum(const std::string& Code) const {
    // The search runs from the last slot down, so with a key held in two slots the later one is
    // returned; the comparison ignores case.
    for (int i = static_cast<int>(ActPtr.size()) - 1; i >= 0; --i) {
        if (EqualsIgnoringCase(ActPtr[i], Code)) {
            return i;
        }
    }
    return -1;
}

int TFUS::SeekResNum(const std::string& Code) const {
    for (int j = static_cast<int>(ResPtr.size()) - 1; j >= 0; --j) {
        if (EqualsIgnoringCase(ResPtr[j], Code)) {
            return j;
        }
    }
    return -1;
}

int TFUS::ItemUnique(bool Restriction, const std::string& Item) const {
    const std::vector<std::string>& slots = Restriction ? ResPtr : ActPtr;
    const std::string key = Restriction ? "_" + Item : Item;
    // The last slot is left out (it holds _WT or PRODUCT after InitLPData), and the match is exact
    // and case-sensitive, returning the first slot found.
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
        if (slots[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TFUS::IsBasic(const std::string& Code) {
    Seek(Code);
    // An unknown code makes Current() throw ItemNotFound rather than return false.
    return Current().Basic;
}

std::string TFUS::TheActCode(int slot) const {
    return ValidSlot(ActPtr, slot) ? ActPtr[slot] : std::string();
}

std::string TFUS::TheResCode(int slot) const {
    return ValidSlot(ResPtr, slot) ? ResPtr[slot] : std::string();
}

void TFUS::SetRowPtr(int slot) {
    Seek(TheActCode(slot));
}

void TFUS::SetColPtr(int slot) {
    Seek(TheResCode(slot));
}

// ---------------------------------------------------------------- cursors

void TFUS::RewindAct() {
    ActNum = 0;
    if (!ActPtr.empty()) {
        Seek(ActPtr[0]);
    }
}

void TFUS::NextAct() {
    ++ActNum;
    if (!EofAct()) {
        Seek(ActPtr[ActNum]);
    }
}

bool TFUS::EofAct() const {
    return ActNum > static_cast<int>(ActPtr.size()) - 1;
}

void TFUS::RewindRes() {
    ResNum = 0;
    // M > 0 requires at least two restriction slots; with a single slot the cursor is reset but no
    // entry is sought.
    if (M > 0 && !ResPtr.empty()) {
        Seek(ResPtr[0]);
    }
}

void TFUS::NextRes() {
    ++ResNum;
    if (!EofRes()) {
        Seek(ResPtr[ResNum]);
    }
}

bool TFUS::EofRes() const {
    return ResNum > static_cast<int>(ResPtr.size()) - 1;
}

bool TFUS::ActEof() const {
    // The walk ends before the last build-order entry: with 4 activities ActOrder runs 0 to 2, so
    // the product in the last slot is not visited.
    return ActOrder > static_cast<int>(ActC.size()) - 2;
}

std::string TFUS::ActID() const {
    return ValidSlot(ActC, ActOrder) ? ActC[ActOrder] : std::string();
}

double TFUS::ActValue() {
    return ActSeek(ActID()) ? Act->Level : 0;
}

std::int32_t TFUS::ActUnit() {
    return ActSeek(ActID()) ? Act->UnitNum : 0;
}

bool TFUS::ResEof() const {
    // Like ActEof, this stops before the last entry: with 5 restrictions ResOrder runs 0 to 3,
    // leaving out the weight row.
    return ResOrder >= static_cast<int>(ResC.size()) - 1;
}

std::string TFUS::ResID(int i) const {
    return ValidSlot(ResC, i) ? ResC[i] : std::string();
}

double TFUS::ResValue() {
    return Seek(ResID(ResOrder)) ? TheValue->Level : 0;
}

std::int32_t TFUS::ResUnit() {
    return Current().UnitNum;
}

bool TFUS::ResRowEof() const {
    return ResRow > static_cast<int>(ResPtr.size()) - 1;
}

std::string TFUS::ResRowCode() const {
    return ValidSlot(ResPtr, ResRow) ? ResPtr[ResRow] : std::string();
}

bool TFUS::InputEof() const {
    // True once InputNum reaches the last index, so with 5 inputs it is already true at 4.
    return InputNum >= static_cast<int>(Input.size()) - 1;
}

std::string TFUS::InputCode(int i) const {
    return ValidSlot(Input, i) ? Input[i] : std::string();
}

// ---------------------------------------------------------------- current entry

std::string TFUS::GetName() const {
    return Current().Name;
}
void TFUS::SetName(const std::string& value) {
    Current().Name = value;
}
std::string TFUS::GetInName() const {
    return Current().InvoiceName;
}
void TFUS::SetInName(const std::string& value) {
    Current().InvoiceName = value;
}
std::string TFUS::GetCode() const {
    // Trimmed before the marker is dropped, so " _N" reads as "N".
    return DropMarker(Trim(Current().Code));
}
void TFUS::SetCode(const std::string& value) {
    DataType& record = Current();
    // The marker follows the current key: with TheItem "_N", SetCode("P") stores "_P", while for
    // an activity key the value is stored unchanged.
    record.Code = !TheItem.empty() && TheItem[0] == '_' ? "_" + value : value;
}
std::string TFUS::GetBound() const {
    return Current().Bound;
}
void TFUS::SetBound(const std::string& value) {
    Current().Bound = value;
}
double TFUS::GetCost() const {
    return Current().Cost;
}
void TFUS::SetCost(double value) {
    Current().Cost = value;
}
double TFUS::GetPrice() const {
    return Current().Price;
}
void TFUS::SetPrice(double value) {
    Current().Price = value;
}
double TFUS::GetLower() const {
    return Current().LowerBound;
}
void TFUS::SetLower(double value) {
    Current().LowerBound = value;
}
double TFUS::GetUpper() const {
    return Current().UpperBound;
}
void TFUS::SetUpper(double value) {
    Current().UpperBound = value;
}
double TFUS::GetScale() const {
    return Current().InputScale;
}
void TFUS::SetScale(double value) {
    Current().InputScale = value;
}
bool TFUS::GetLowPmt() const {
    return Current().LowerPmt;
}
void TFUS::SetLowPmt(bool value) {
    Current().LowerPmt = value;
}
bool TFUS::GetUpPmt() const {
    return Current().UpperPmt;
}
void TFUS::SetUpPmt(bool value) {
    Current().UpperPmt = value;
}
double TFUS::GetLevel() const {
    return Current().Level;
}
void TFUS::SetLevel(double value) {
    Current().Level = value;
}
double TFUS::GetMarginal() const {
    return Current().Marginal;
}
void TFUS::SetMarginal(double value) {
    Current().Marginal = value;
}
bool TFUS::GetBasic() const {
    return Current().Basic;
}
void TFUS::SetBasic(bool value) {
    Current().Basic = value;
}
std::int32_t TFUS::GetUnitNum() const {
    return Current().UnitNum;
}
void TFUS::SetUnitNum(std::int32_t value) {
    Current().UnitNum = value;
}
std::int32_t TFUS::GetIndex() const {
    return Current().Index;
}
void TFUS::SetIndex(std::int32_t value) {
    Current().Index = value;
}
bool TFUS::GetLPRow() const {
    return Current().LPRow;
}
void TFUS::SetLPRow(bool value) {
    Current().LPRow = value;
}
bool TFUS::GetBuild() const {
    return Current().Build;
}
void TFUS::SetBuild(bool value) {
    Current().Build = value;
}
double TFUS::GetHoldLo() const {
    return Current().HoldLower;
}
void TFUS::SetHoldLo(double value) {
    Current().HoldLower = value;
}
double TFUS::GetHoldUp() const {
    return Current().HoldUpper;
}
void TFUS::SetHoldUp(double value) {
    Current().HoldUpper = value;
}

// ---------------------------------------------------------------- activity cursor

std::string TFUS::GetActName() const {
    return ActCursorRecord().Name;
}
void TFUS::SetActName(const std::string& value) {
    ActCursorRecord().Name = Trim(value);
}
std::string TFUS::GetActCode() const {
    return ActCursorRecord().Code;
}
void TFUS::SetActCode(const std::string& value) {
    ActCursorRecord().Code = Trim(value);
}
std::string TFUS::GetRowCode() const {
    return ActCursorRecord().Code;
}
void TFUS::SetRowCode(const std::string& value) {
    ActCursorRecord().Code = UpperCase(Trim(value));
}
std::string TFUS::GetActBound() const {
    return ActCursorRecord().Bound;
}
void TFUS::SetActBound(const std::string& value) {
    ActCursorRecord().Bound = Trim(value);
}
double TFUS::GetActCost() const {
    return ActCursorRecord().Cost;
}
void TFUS::SetActCost(double value) {
    ActCursorRecord().Cost = value;
}
double TFUS::GetActPrice() const {
    return ActCursorRecord().Price;
}
void TFUS::SetActPrice(double value) {
    ActCursorRecord().Price = value;
}
double TFUS::GetActLower() const {
    return ActCursorRecord().LowerBound;
}
void TFUS::SetActLower(double value) {
    ActCursorRecord().LowerBound = value;
}
double TFUS::GetActUpper() const {
    return ActCursorRecord().UpperBound;
}
void TFUS::SetActUpper(double value) {
    ActCursorRecord().UpperBound = value;
}
double TFUS::GetActScale() const {
    return ActCursorRecord().InputScale;
}
void TFUS::SetActScale(double value) {
    ActCursorRecord().InputScale = value;
}
bool TFUS::GetActLowerPmt() const {
    return ActCursorRecord().LowerPmt;
}
void TFUS::SetActLowerPmt(bool value) {
    ActCursorRecord().LowerPmt = value;
}
bool TFUS::GetActUpperPmt() const {
    return ActCursorRecord().UpperPmt;
}
void TFUS::SetActUpperPmt(bool value) {
    ActCursorRecord().UpperPmt = value;
}
double TFUS::GetActLevel() const {
    return ActCursorRecord().Level;
}
double TFUS::GetActMarginal() const {
    return ActCursorRecord().Marginal;
}
bool TFUS::GetActBasic() const {
    return ActCursorRecord().Basic;
}

// ---------------------------------------------------------------- restriction cursor

std::string TFUS::GetResName() const {
    return ResCursorRecord().Name;
}
void TFUS::SetResName(const std::string& value) {
    ResCursorRecord().Name = Trim(value);
}
std::string TFUS::GetResCode() const {
    return DropMarker(ResCursorRecord().Code);
}
void TFUS::SetResCode(const std::string& value) {
    const std::string code = Trim(value);
    // The underscore is added only when none is present anywhere: "N" is stored as "_N", "N_2"
    // unchanged.
    ResCursorRecord().Code = ContainsUnderscore(code) ? code : "_" + code;
}
std::string TFUS::GetColCode() const {
    return GetResCode();
}
std::string TFUS::GetResBound() const {
    return ResCursorRecord().Bound;
}
void TFUS::SetResBound(const std::string& value) {
    ResCursorRecord().Bound = Trim(value);
}
double TFUS::GetResLower() const {
    return ResCursorRecord().LowerBound;
}
void TFUS::SetResLower(double value) {
    ResCursorRecord().LowerBound = value;
}
double TFUS::GetResUpper() const {
    return ResCursorRecord().UpperBound;
}
void TFUS::SetResUpper(double value) {
    ResCursorRecord().UpperBound = value;
}
double TFUS::GetResScale() const {
    return ResCursorRecord().InputScale;
}
void TFUS::SetResScale(double value) {
    ResCursorRecord().InputScale = value;
}
bool TFUS::GetResLowerPmt() const {
    return ResCursorRecord().LowerPmt;
}
void TFUS::SetResLowerPmt(bool value) {
    ResCursorRecord().LowerPmt = value;
}
bool TFUS::GetResUpperPmt() const {
    return ResCursorRecord().UpperPmt;
}
void TFUS::SetResUpperPmt(bool value) {
    ResCursorRecord().UpperPmt = value;
}
double TFUS::GetResLevel() const {
    return ResCursorRecord().Level;
}
double TFUS::GetResMarginal() const {
    return ResCursorRecord().Marginal;
}
bool TFUS::GetResBasic() const {
    return ResCursorRecord().Basic;
}

// ---------------------------------------------------------------- totals

double TFUS::GetObjValue() const {
    double total = 0;
    // Walks the build order, so entries that pivots have moved into the basis still count, each
    // with its cost as it stands (after InputTransform, cost per scaled unit).
    for (const std::string& key : ActC) {
        if (const DataType* record = FindRecord(key)) {
            total += record->Cost * record->Level;
        }
    }
    return total;
}

double TFUS::GetProduct() const {
    const double level = Record("PRODUCT").Level;
    // A level of zero or below reads as 2000.
    return level > 0 ? level : 2000;
}

double TFUS::SumOverBlend(double DataType::*perUnit) const {
    double total = 0;
    for (const std::string& key : ActC) {
        const DataType* record = FindRecord(key);
        if (record != nullptr && record->Level > 0) {
            // Only materials in the blend count, and the scale turns the per-unit value back into
            // a total. Example: a cost of 400 divided by 2000 in InputTransform is 0.2; at level
            // 0.5 that gives 0.2 * 0.5 * 2000 = 200.
            total += record->*perUnit * record->Level * record->InputScale;
        }
    }
    return total;
}

double TFUS::GetTotalCost() const {
    // Both conditions must hold: a solve that made no pivot still sets solveRan_, so from then on
    // the sum is used.
    if (Iteration <= 0 && !solveRan_) {
        return 220;  // no solution yet
    }
    return SumOverBlend(&DataType::Cost);
}

double TFUS::GetTotalPrice() const {
    if (Iteration <= 0 && !solveRan_) {
        return 250;  // no solution yet
    }
    return SumOverBlend(&DataType::Price);
}

double TFUS::GetTotalMargin() const {
    if (Iteration <= 0 && !solveRan_) {
        return 20.5;  // no solution yet
    }
    // The margin is a percentage of the price: price 250 and cost 220 give (250 - 220) / 250 * 100
    // = 12.
    const double price = GetTotalPrice();
    // Nothing priced in the blend: no margin to speak of, rather than a division by zero.
    return price == 0 ? 0 : (price - GetTotalCost()) / price * 100;
}

// ---------------------------------------------------------------- model as built

double TFUS::ModelCoefficient(int actSlot, int resSlot) const {
    // Addressed by build-order slot (the positions in ActC and ResC), not by current tableau
    // position.
    return core_.Coefficient(actSlot, resSlot);
}

void TFUS::RestoreModelOrder() {
    if (!core_.Permuted()) {
        return;
    }
    core_.RestoreModelOrder();
    // The slot lists go back to build order, so each record's Index below matches its row or
    // column in the restored tableau.
    ActPtr = ActC;
    ResPtr = ResC;
    for (std::size_t i = 0; i < ActC.size(); ++i) {
        if (DataType* record = FindRecord(ActC[i])) {
            record->Index = static_cast<std::int32_t>(i);
            // Every entry, activity or restriction, comes back non-basic with a zero marginal;
            // levels are left as they were until the next solve sets them.
            record->Basic = false;
            record->Marginal = 0;
        }
    }
    for (std::size_t j = 0; j < ResC.size(); ++j) {
        if (DataType* record = FindRecord(ResC[j])) {
            record->Index = static_cast<std::int32_t>(j);
            record->Basic = false;
            record->Marginal = 0;
        }
    }
    ShapeChanged();
}

}  // namespace mixtal::lp
