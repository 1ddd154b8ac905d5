// SPDX-License-Identifier: Apache-2.0
// Building a model through TFUS's operations: entries, keys, defaults, cursors and totals.

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "lp/LpErrors.h"
#include "lp/TFUS.h"

namespace mixtal::lp {
namespace {

// Upper bound that new restrictions and materials read back by default, and the one
// SetGrade(false) gives the product.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A model of `activitySlots` activity slots and four restriction slots that holds the
// restrictions N, P and K so far.
TFUS NpkRestrictions(int activitySlots) {
    TFUS model;
    // Lengths come before InitLP; the three codes take the first three restriction slots, and
    // InitLPData later puts "_WT" in the fourth.
    model.SetLengths(activitySlots, 4);
    model.InitLP();
    for (const char* code : {"N", "P", "K"}) {
        // The leading true files each code as a restriction, stored under "_" plus the upper-cased
        // code, so "N" becomes the key "_N".
        model.AddData(true, "001", code, code, 0, 0, "G");
    }
    return model;
}

// Restrictions N, P, K and activities UREA, POTASH with the standard entries.
TFUS SmallModel() {
    // Three activity slots: UREA and POTASH take the first two, and InitLPData puts "PRODUCT" in
    // the last.
    TFUS model = NpkRestrictions(3);
    model.AddData(false, "001", "UREA", "Urea", 0.28, 0.35, "");
    model.AddData(false, "001", "POTASH", "Potash", 0.215, 0.25, "");
    // Adds "PRODUCT" and "_WT" with the entries that tie them together, as
    // StandardEntriesTieTheMaterialsToTheProduct checks.
    model.InitLPData(false);
    return model;
}

TEST(Model, AddDataTwiceKeepsOneEntryInOneSlotAndMakesItCurrent) {
    TFUS model = SmallModel();
    model.Seek("UREA");
    // Lower-case "n" folds to the existing key "_N", so nothing new is stored: name "N" and cost 0
    // stay, no slot is added, and only the cursor moves to "_N".
    model.AddData(true, "001", "n", "Other name", 5, 5, "L");
    EXPECT_EQ(model.TheItem, "_N");
    EXPECT_EQ(model.GetName(), "N");
    EXPECT_EQ(model.GetCost(), 0);
    EXPECT_EQ(model.SeekResNum("_N"), 0);
    // ItemUnique gives the slot the code sits in, here the first restriction slot.
    EXPECT_EQ(model.ItemUnique(true, "N"), 0);
    EXPECT_EQ(model.ResPtr, (std::vector<std::string>{"_N", "_P", "_K", "_WT"}));
}

TEST(Model, RestrictionCodeWithAnUnderscoreIsItsOwnKey) {
    TFUS model;
    model.SetLengths(1, 2);
    model.InitLP();
    model.AddData(true, "001", "n_x", "N X", 0, 0, "G");
    EXPECT_EQ(model.ResPtr[0], "N_X");
    EXPECT_TRUE(model.Seek("N_X"));
    EXPECT_EQ(model.GetCode(), "_X");  // the first character goes, as for any code with "_"
}

TEST(Model, NewEntriesCarryTheirDefaults) {
    TFUS model = SmallModel();
    struct Expected {
        const char* key;
        double lower, upper, scale;
        bool lowerPmt;
    };
    // Restrictions default to scale 100 with the lower request on, materials to scale 2000, and
    // the standard "_WT" and "PRODUCT" entries to fixed bounds 0..0 at scale 1.
    for (const Expected& e :
         {Expected{"_N", 0, kInf, 100, true}, Expected{"UREA", 0, kInf, 2000, false},
          Expected{"_WT", 0, 0, 1, false}, Expected{"PRODUCT", 0, 0, 1, false}}) {
        ASSERT_TRUE(model.Seek(e.key)) << e.key;
        EXPECT_EQ(model.GetLower(), e.lower) << e.key;
        EXPECT_EQ(model.GetUpper(), e.upper) << e.key;
        EXPECT_EQ(model.GetScale(), e.scale) << e.key;
        EXPECT_EQ(model.GetLowPmt(), e.lowerPmt) << e.key;
        EXPECT_FALSE(model.GetUpPmt()) << e.key;
        EXPECT_FALSE(model.GetBasic()) << e.key;
    }
}

TEST(Model, StandardEntriesTieTheMaterialsToTheProduct) {
    TFUS model = SmallModel();
    EXPECT_EQ(model.ActPtr, (std::vector<std::string>{"UREA", "POTASH", "PRODUCT"}));
    // N and M count the slots before the standard ones: two materials and three restrictions.
    EXPECT_EQ(model.N, 2);
    EXPECT_EQ(model.M, 3);
    // GetBB takes an activity slot, then a restriction slot; slot 3 is "_WT", where each material
    // counts 1 and the product -1, so the material weights sum to the product.
    EXPECT_EQ(model.GetBB(0, 3), 1);
    EXPECT_EQ(model.GetBB(1, 3), 1);
    EXPECT_EQ(model.GetBB(2, 3), -1);
    EXPECT_EQ(model.GetBB(0, 0), 0);
    EXPECT_EQ(model.GetBB(3, 0), -1);  // out of range
    EXPECT_EQ(model.ActNum, 0);        // the failed GetBB moved no cursor
}

TEST(Model, CodesReadWithoutTheirMarker) {
    TFUS model = SmallModel();
    model.Seek("_N");
    EXPECT_EQ(model.GetCode(), "N");
    model.Seek("UREA");
    EXPECT_EQ(model.GetCode(), "UREA");
    // SetCode acts on the entry the last Seek left current.
    model.SetCode("UREA46");
    EXPECT_EQ(model.GetCode(), "UREA46");
    model.SetResNum(1);
    // SetResCode trims, upper-cases and keeps the "_" marker in the stored code, while the map key
    // stays "_P".
    model.SetResCode(" PH ");
    EXPECT_EQ(model.GetResCode(), "PH");
    EXPECT_EQ(model.ActRes.at("_P").Code, "_PH");
}

TEST(Model, TotalsBeforeAnySolveAreTheStartValues) {
    TFUS model = SmallModel();
    EXPECT_EQ(model.GetTotalCost(), 220);
    EXPECT_EQ(model.GetTotalPrice(), 250);
    EXPECT_EQ(model.GetTotalMargin(), 20.5);
    EXPECT_EQ(model.GetProduct(), 2000);  // "PRODUCT" at level 0
}

TEST(Model, ProductIsNeededForProduct) {
    TFUS model;
    model.SetLengths(1, 1);
    model.InitLP();
    // Without InitLPData there is no "PRODUCT" entry, so GetProduct reports ItemNotFound instead
    // of a number.
    EXPECT_THROW(model.GetProduct(), ItemNotFound);
}

TEST(Model, BuildInputListsLowerThenUpperRequestsInModelOrder) {
    TFUS model = NpkRestrictions(2);
    model.AddData(false, "001", "UREA", "Urea", 0, 0, "");
    // The pmt setters act on the current entry, which AddData has just made UREA.
    model.SetLowPmt(true);
    model.SetUpPmt(true);
    model.InitLPData(false);
    model.BuildInput();
    // Every lower request comes first in slot order (the three restrictions by default, UREA
    // because it was set), then the upper ones (UREA alone): 4 + 1 = 5, with PmtInput true marking
    // a lower request.
    EXPECT_EQ(model.Input, (std::vector<std::string>{"_N", "_P", "_K", "UREA", "UREA"}));
    EXPECT_EQ(model.PmtInput, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(model.InputCount, 5);

    for (const char* key : {"_N", "_P", "_K", "UREA"}) {
        model.Seek(key);
        model.SetLowPmt(false);
        model.SetUpPmt(false);
    }
    model.BuildInput();
    EXPECT_EQ(model.InputCount, 0);
    EXPECT_EQ(model.Input.size(), 5u);  // kept: callers go by InputCount
}

TEST(Model, CursorsEndWhereTheyShould) {
    TFUS model = SmallModel();
    std::vector<std::string> visited;
    // ActFirst/ActEof walk the materials only and stop before the last slot; RewindAct/EofAct walk
    // every slot, "PRODUCT" included; the restriction cursors split the same way around "_WT".
    for (model.ActFirst(); !model.ActEof(); model.ActNext()) {
        visited.push_back(model.ActID());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"UREA", "POTASH"}));  // never "PRODUCT"
    EXPECT_EQ(model.ActOrder, 2);
    model.SetActNum(2);
    EXPECT_FALSE(model.EofAct());  // the slot ActEof stops before is still a slot

    visited.clear();
    for (model.RewindAct(); !model.EofAct(); model.NextAct()) {
        visited.push_back(model.GetActCode());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"UREA", "POTASH", "PRODUCT"}));

    visited.clear();
    for (model.ResFirst(); !model.ResEof(); model.ResNext()) {
        visited.push_back(model.ResID(model.ResOrder));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"_N", "_P", "_K"}));  // never "_WT"

    visited.clear();
    for (model.RewindRes(); !model.EofRes(); model.NextRes()) {
        visited.push_back(model.GetColCode());
    }
    // GetColCode gives codes without the "_" marker, like GetCode.
    EXPECT_EQ(visited, (std::vector<std::string>{"N", "P", "K", "WT"}));
}

TEST(Model, AccessorsAfterAFailedSeekThrowItemNotFound) {
    TFUS model = SmallModel();
    // A failed Seek sets TheItem to "Error" and leaves no current entry, so every accessor then
    // throws.
    EXPECT_FALSE(model.Seek(""));
    EXPECT_EQ(model.TheItem, "Error");
    EXPECT_THROW(model.GetName(), ItemNotFound);
    EXPECT_FALSE(model.Seek("N"));  // restrictions need their "_"
    try {
        model.SetLower(1);
        FAIL() << "no error";
    } catch (const ItemNotFound& error) {
        EXPECT_STREQ(error.what(), "Item not found");
        // The error carries the key of the Seek that failed last, not the empty one before it.
        EXPECT_EQ(error.Key(), "N");
    }
}

TEST(Model, SeeksFindEntriesAsTheirRulesSay) {
    TFUS model = SmallModel();
    // ActSeek trims and upper-cases its argument before the lookup, and sets ActNum and Act to the
    // match.
    EXPECT_TRUE(model.ActSeek(" urea "));
    EXPECT_EQ(model.ActNum, 0);
    EXPECT_EQ(model.Act->Name, "Urea");
    EXPECT_TRUE(model.ResSeek("k"));  // "_" put in front when the code alone is no key
    EXPECT_EQ(model.ResNum, 2);
    EXPECT_EQ(model.SeekActNum("potash"), 1);
    // SeekActNum and SeekResNum give the slot, or -1 when nothing matches.
    EXPECT_EQ(model.SeekResNum("_x"), -1);
    EXPECT_EQ(model.ItemUnique(false, "PRODUCT"), -1);  // the last slot does not count
}

TEST(Model, SetBTakesKnownCodesAndNumbersOnly) {
    TFUS model = SmallModel();
    // SetB trims the text and stores it only when both codes are known and the text is a number;
    // the other three calls leave the matrix as it was, so "abc" leaves UREA's P entry at 0.
    model.SetB("UREA", "N", " 0.46 ");
    model.SetB("UREA", "P", "abc");
    model.SetB("UREA", "X", "0.5");
    model.SetB("NOTHING", "N", "0.5");
    EXPECT_EQ(model.GetBB(0, 0), 0.46);
    EXPECT_EQ(model.GetBB(0, 1), 0);
}

TEST(Model, CursorAccessorsTrimAndCase) {
    TFUS model = SmallModel();
    model.SetActNum(0);
    model.SetActName("  Granular urea ");
    model.SetRowCode(" ur46 ");
    EXPECT_EQ(model.GetActName(), "Granular urea");
    EXPECT_EQ(model.GetRowCode(), "UR46");
    // Slot 9 lies past the three activity slots: SetActNum takes it, but the cursor accessors
    // throw std::out_of_range, unlike GetBB, which answers -1.
    model.SetActNum(9);
    EXPECT_THROW(model.GetActName(), std::out_of_range);
}

TEST(Model, CopyIsIndependent) {
    TFUS model = SmallModel();
    model.Seek("UREA");
    // The copy keeps its own entries and rebinds TheValue to them, so setting the copy's cost
    // leaves the original's 0.28 alone.
    TFUS copy = model;
    copy.SetCost(1);
    EXPECT_EQ(model.GetCost(), 0.28);
    EXPECT_EQ(copy.TheValue, &copy.ActRes.at("UREA"));
}

TEST(MaxGrade, HoldAndRestoreCoverEveryBound) {
    TFUS model = SmallModel();
    // HoldBounds saves the bounds of every entry; a second ReStoreBounds gives the same result, so
    // restoring does not use up the saved values, and the untouched "_WT" is checked too.
    model.HoldBounds();
    for (const char* key : {"_N", "_K", "UREA", "PRODUCT"}) {
        model.Seek(key);
        model.SetLower(0.3);
        model.SetUpper(0.4);
    }
    model.ReStoreBounds();
    model.ReStoreBounds();
    for (const auto& [key, lower, upper] :
         {std::tuple{"_N", 0.0, kInf}, std::tuple{"_K", 0.0, kInf}, std::tuple{"UREA", 0.0, kInf},
          std::tuple{"PRODUCT", 0.0, 0.0}, std::tuple{"_WT", 0.0, 0.0}}) {
        model.Seek(key);
        EXPECT_EQ(model.GetLower(), lower) << key;
        EXPECT_EQ(model.GetUpper(), upper) << key;
    }
}

TEST(MaxGrade, GradeModeFollowsTheProductsLowerBound) {
    TFUS model = SmallModel();
    EXPECT_FALSE(model.GetGrade());
    // SetGrade(true) sets the product to 1..1 and leaves it current, so the calls that follow act
    // on it; GetGrade holds only while that lower bound is 1, so 0.999 turns it off, and
    // SetGrade(false) frees the product to 0..inf.
    model.SetGrade(true);
    EXPECT_TRUE(model.GetGrade());
    EXPECT_EQ(model.GetUpper(), 1);
    model.SetLower(0.999);
    EXPECT_FALSE(model.GetGrade());
    model.SetGrade(false);
    EXPECT_EQ(model.GetLower(), 0);
    EXPECT_EQ(model.GetUpper(), kInf);
}

// One source holding `share` of nitrogen: the solve with "PRODUCT" free meets the N request
// exactly with the source alone, so the blend made is all source and its grade the source's.
TFUS NutrientSourceModel(double share, double request = 0.1) {
    // Two activity slots: SRC and "PRODUCT"; SetBB(0, 0, share) puts SRC's nitrogen in the first
    // restriction, "_N".
    TFUS model = NpkRestrictions(2);
    model.AddData(false, "001", "SRC", "Source", 0.1, 0, "");
    model.InitLPData(false);
    model.SetBB(0, 0, share);
    model.Seek("_N");
    model.SetLower(request);
    return model;
}

// The grade is the nitrogen per unit of the product made, not the nitrogen level alone: a
// request of 0.1 met by 0.217 of a 46 % source is a 46 % blend.
TEST(MaxGrade, GradesAreWholePercentagesWithAHairOfSlack) {
    // Trace for 0.46: SRC runs at 0.1 / 0.46 = 0.217, the product equals it through "_WT", and the
    // grade is 0.1 / 0.217 = 46 %; 0.45999999 still gives 46 but 0.4599 gives 45, so the
    // percentage is cut down to a whole number with a small allowance just below it.
    for (const auto& [share, grade] :
         {std::pair{0.46, 46.0}, std::pair{0.45999999, 46.0}, std::pair{0.4599, 45.0},
          std::pair{1.0, 100.0}}) {
        TFUS model = NutrientSourceModel(share);
        double n = -1;
        double p = -1;
        double k = -1;
        model.MaxGrade(n, p, k);
        EXPECT_EQ(n, grade) << share;
        EXPECT_EQ(p, 0);
        EXPECT_EQ(k, 0);
    }
}

TEST(MaxGrade, ProductGetsItsBoundsBackButKeepsTheFreeLevel) {
    TFUS model = NutrientSourceModel(1, 0.3);
    model.SetGrade(true);
    double n = 0;
    double p = 0;
    double k = 0;
    model.MaxGrade(n, p, k);
    EXPECT_TRUE(model.IsSolved());
    model.Seek("PRODUCT");
    EXPECT_EQ(model.GetLower(), 1);
    EXPECT_EQ(model.GetUpper(), 1);
    // A request of 0.3 met by a pure source needs 0.3 of it; the product, free during the solve,
    // keeps that level although its bounds return to the 1..1 that SetGrade set.
    EXPECT_NEAR(model.GetLevel(), 0.3, 1e-15);
}

TEST(MaxGrade, ModelWithoutPhosphateFailsAfterTheSolve) {
    TFUS model;
    model.SetLengths(2, 2);
    model.InitLP();
    model.AddData(true, "001", "N", "N", 0, 0, "G");
    model.AddData(false, "001", "SRC", "Source", 0.1, 0, "");
    model.InitLPData(false);
    model.SetGrade(true);
    double n = 0;
    double p = 0;
    double k = 0;
    // The solve runs first and the missing "P" row is looked up after it, so the error leaves the
    // product with the free upper bound of the solve.
    EXPECT_THROW(model.MaxGrade(n, p, k), ItemNotFound);
    model.Seek("PRODUCT");
    EXPECT_EQ(model.GetUpper(), kInf);  // not put back: the error came first
}

}  // namespace
}  // namespace mixtal::lp
