// SPDX-License-Identifier: Apache-2.0
// Item codes and names, and the filter texts and orders of the catalogue and item screens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/ItemRules.h"
#include "workspace/TableFilters.h"

namespace mixtal::workspace {
namespace {

using ::testing::HasSubstr;

// Valid codes may hold digits and punctuation such as "-", and exactly eight characters pass.
// Invalid codes cover empty, nine characters, any lower-case letter, blank or tab at any place,
// "_", and non-ASCII bytes.
TEST(ItemRulesTest, ItemCodesAreOneToEightUpperCaseCharactersWithoutBlanksOrUnderscore) {
    struct Case {
        const char* code;
        const char* problem;  // part of the message; empty when the code is good
    };
    const Case cases[] = {
        {"UREA", ""},
        {"101010L", ""},
        {"MAPS-15", ""},
        {"ABCDEFGH", ""},
        {"", "The item code is empty"},
        {"ABCDEFGHI", "'ABCDEFGHI' is longer than 8 characters"},
        {"urea", "'urea' has lower-case letters"},
        {"Urea", "'Urea' has lower-case letters"},
        {"UREA 46", "without blanks"},
        {" UREA", "without blanks"},
        {"MOP\t", "without blanks"},
        {"N_K", "holds \"_\""},
        {"\xC3\x89TAIN", "only letters, digits and punctuation"},
    };
    for (const Case& c : cases) {
        const auto problem = ItemCodeProblem(c.code);
        // An empty problem means the code must pass. value_or prints any message that came back
        // unexpectedly.
        if (*c.problem == '\0') {
            EXPECT_FALSE(problem) << c.code << ": " << problem.value_or("");
        } else {
            ASSERT_TRUE(problem) << c.code;
            EXPECT_THAT(*problem, HasSubstr(c.problem)) << c.code;
        }
    }
    // A name of blanks only counts as no name.
    EXPECT_EQ(ItemNameProblem("UREA", "  "), "Item UREA has no mix name");
    EXPECT_FALSE(ItemNameProblem("UREA", "Urea"));
}

TEST(ItemRulesTest, CatalogueFilterTextsJoinTheEightPartsInOrder) {
    struct Case {
        CatalogueFilterState state;
        const char* text;
    };
    // The default state chooses no nutrient and no form, so those two parts are left out of the
    // text. The flag parts still appear, each as False.
    CatalogueFilterState all;
    CatalogueFilterState onlyP;
    onlyP.nutrient = NutrientChoice::P;
    onlyP.form = FormChoice::Liquid;
    CatalogueFilterState everything;
    everything.favorite = everything.generic = everything.polyCoat = everything.sulfurCoat =
        everything.chelate = true;
    everything.nutrient = NutrientChoice::K;
    everything.form = FormChoice::Dry;
    CatalogueFilterState nitrogen;
    nitrogen.nutrient = NutrientChoice::N;
    // Texts are compared exactly, so the double blanks after "=" must stay. Liquid adds [Water] >
    // 0 and Dry adds [WATER] = 0, the two spelled differently.
    const Case cases[] = {
        {all,
         "[REGULATED] = False and [Company] <> 'Generic' and [POLYCOAT] =  False and "
         "[SULFURCOAT] =  False and [CHELATE] =  False"},
        {onlyP,
         "[REGULATED] = False and [Company] <> 'Generic' and [P] > 0 and [Water] > 0 and "
         "[POLYCOAT] =  False and [SULFURCOAT] =  False and [CHELATE] =  False"},
        {everything,
         "[REGULATED] = True and [Company] =  'Generic' and [K] > 0 and [WATER] = 0 and "
         "[POLYCOAT] =  True and [SULFURCOAT] =  True and [CHELATE] =  True"},
        {nitrogen,
         "[REGULATED] = False and [Company] <> 'Generic' and [N] > 0 and [POLYCOAT] =  False "
         "and [SULFURCOAT] =  False and [CHELATE] =  False"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueFilterText(c.state), c.text);

    // Each nutrient has its own index name, and All uses the NPK one.
    EXPECT_EQ(CatalogueIndexName(NutrientChoice::N), "FertClientDataSetIndexN");
    EXPECT_EQ(CatalogueIndexName(NutrientChoice::P), "FertClientDataSetIndexP");
    EXPECT_EQ(CatalogueIndexName(NutrientChoice::K), "FertClientDataSetIndexK");
    EXPECT_EQ(CatalogueIndexName(NutrientChoice::All), "FertClientDataSetIndexNPK");
}

TEST(ItemRulesTest, ItemFilterTextsFollowTheFormAndTypeChoices) {
    struct Case {
        ItemFormChoice form;
        ItemTypeChoice type;
        const char* text;
    };
    // The location part always comes first, then the form part, then the type part. Every adds no
    // form part, and All and None add no type part.
    const Case cases[] = {
        {ItemFormChoice::Every, ItemTypeChoice::All, "Loc = '001'"},
        {ItemFormChoice::Fluid, ItemTypeChoice::Chem,
         "Loc = '001' and [IsFluid] =  True and [Type] = 'C'"},
        {ItemFormChoice::Dry, ItemTypeChoice::Fert,
         "Loc = '001' and [IsFluid] =  False and [Type] = 'F'"},
        {ItemFormChoice::Every, ItemTypeChoice::Other, "Loc = '001' and [Type] = 'O'"},
        {ItemFormChoice::Dry, ItemTypeChoice::None, "Loc = '001' and [IsFluid] =  False"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemFilterText(c.form, c.type), c.text);
}

}  // namespace
}  // namespace mixtal::workspace
