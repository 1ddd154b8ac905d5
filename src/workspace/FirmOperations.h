// SPDX-License-Identifier: Apache-2.0
#pragma once
// The firm operations of the tonnage side: firm views by type and store, generated firms with
// their defaults, store selection and deletion, and the example firms.
//
// Firms belong to stores: State firms (the fertilizer authority of a state), retail and
// wholesale customers carry the StoreID of their store; a store record carries its own ID as
// both StoreID and FirmID. Choosing a store narrows the firms, tonnage records and grades
// together.
//
// Every filter text built here from a store ID or a state code quotes the value (inner quotes
// doubled), so a value holding quotes, brackets or the word "and" is compared as text and cannot
// change which rows a filter selects.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "workspace/FirmFiles.h"

namespace mixtal::data {
class Table;
class TDataModule1;
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

// The firm views; the numbers are those of FirmFilterType and the radio buttons C1 to C5.
enum FirmView : int {
    kStateView = 0,
    kRetailView = 1,
    kWholesaleView = 2,
    kStoresView = 3,
    kAllView = 4,
};

// FirmType values of the Firm table.
enum FirmType : int {
    kStateFirm = 0,
    kRetailFirm = 1,
    kWholesaleFirm = 2,
    kStoreFirm = 3,
};

inline constexpr const char* kGeneratedPhone = "(###)###-####";
// The e-mail address of generated customers and stores.
inline constexpr const char* kPlaceholderEMail = "firm@example.com";
// State firms whose authority has no e-mail address get the state code at this domain.
inline constexpr const char* kStateEMailDomain = "@fertilizer.example.org";

class FirmError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "[StoreID] = '0S1001'"
std::string StoreFilterText(std::string_view storeId);
// The filter text of a firm view: "[StoreID] = '0S1001' and [FirmType] = 1", "[FirmType] = 1"
// without a store, always "[FirmType] = 3" for Stores and "" for All.
std::string FirmViewFilterText(int view, std::string_view storeId);
// The e-mail address of a State firm whose authority row has none: "GA@fertilizer.example.org".
std::string StateFirmEMail(std::string_view stateCode);
// A shipper ID from a number: 42 gives "000042".
std::string ShipperIDText(int number);

struct ZipAndCity {
    std::string Zip;
    std::string City;
    friend bool operator==(const ZipAndCity&, const ZipAndCity&) = default;
};

class FirmOperations {
  public:
    // Both modules must outlive this object. The firm view starts at Retail, as the main window
    // chooses it at creation (call SetFirmFilter(kRetailView) once the window is up).
    FirmOperations(data::TDataModule1& dataModule, data::TuData& uData);

    // The store ID of the current store; empty when none is chosen.
    const std::string& CurrentStoreID() const { return currentStoreId_; }
    // The firm view last chosen (FirmView).
    int FirmFilterType() const { return firmFilterType_; }

    // Chooses the firm view; the current row is then the first of the view.
    void SetFirmFilter(int view);
    // The number of Firm rows in the current view plus 1001, as text.
    std::string NextFirmNumber() const;
    // A random number from 0 to 9999 padded to six digits.
    std::string RandomShipperID();
    // Replaces the random source of shipper IDs (tests); null restores the default.
    void SetShipperNumberSource(std::function<int()> source);

    // The state the generated firms are made for: the last one chosen by SelectState, else the
    // current row of cStates.
    std::string CurrentStateID() const;
    // Moves cStates to the state. A state without a row stays the current state; its firms get
    // empty authority fields.
    void SelectState(std::string_view stateCode);
    // The zip code and city of the state's zip-code row n (counted from 0; the last row when
    // there are fewer); empty when the state has none.
    ZipAndCity NthZipOfState(std::string_view stateCode, int n);
    // Zip code and county number (characters 3 to 5 of its CountyKey) of the current state's
    // first zip-code row; empty when there is none.
    std::string FirstZipOfState();
    std::string CountyOfState();

    // Appends the State firm of the current state for the current store. An empty shipper ID or
    // "000000" takes a random one.
    void AddStateFirm(std::string shipperId = {});
    // Appends a retail (wholesale) customer of the current store in the current state, with the
    // zip code and city of the state's zip-code row n; the view becomes Retail (Wholesale).
    void AddRetailFirm(int n);
    void AddWholesaleFirm(int n);
    // Appends a store and makes it current; the view becomes Stores. An empty zip code takes the
    // state's first one. Store numbers already in use are skipped; an ID that would not fit the
    // six characters of StoreID is refused with a FirmError.
    void AddStore(std::string zipCode = {});
    // Deletes the store's State, retail and wholesale firms, tonnage records and grades, and its
    // own record (once, when it is still there). The first remaining store becomes current; with
    // none left the store filters are removed.
    void DeleteStore(const std::string& storeId);
    // Removes the store filters of Firm, UFTRS and Grades.
    void ClearStoreFilters();
    // Makes the store of the current Firm row current: Firm, UFTRS and Grades show its rows.
    void SelectStore();

    // Rebuilds the example firms in the example data folder: two stores, 0S1001 in GA and 0S1002
    // in AL, each with the State firms of GA, FL and AL, five retail customers and one wholesale
    // customer per state. The firm and tonnage tables it replaces are kept as "FIRM2.CDS" and
    // "UFTRS2.CDS". The new tables are built aside and put in place in one recoverable step
    // (FirmFiles.h), so a crash leaves either the old tables or the new ones. FirmError when the
    // data module is not on example data. `hook` sees the file steps (fault tests).
    void CreateExampleFirms(const FileStepHook& hook = {});
    // Puts the saved firm and tonnage tables of the current data folder back in place, where
    // there are any; then every firm is shown.
    void RestoreCompanyFirms(const FileStepHook& hook = {});

  private:
    struct FirmRow;

    data::Table& Firm();
    void RequireFirmOpen() const;
    std::optional<std::string> StateRowText(const char* field) const;
    void SetText(const char* field, std::string_view value);
    void AppendFirm(const FirmRow& row);
    void AppendCustomer(int view, int firmType, const std::string& idLetter,
                        const std::string& name, const std::string& address, int n);
    void DeleteMatching(data::Table& table, const std::string& filterText, bool onlyFirst);
    void BuildExampleFirms();
    void AddExampleFirmsOfStore(const char* storeState);

    data::TDataModule1& dataModule_;
    data::TuData& uData_;
    std::string currentStoreId_;
    int firmFilterType_ = kRetailView;
    std::string stateCode_;
    std::function<int()> shipperNumberSource_;
};

}  // namespace mixtal::workspace
