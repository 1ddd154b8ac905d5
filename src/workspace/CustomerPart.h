// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Customer" page of the output area without its widgets: the firm views, the navigator's
// follow-up actions, the zip-code and name searches, the licence panel and the firm-use chooser.
// The window binds its controls to these handlers and shows what they answer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::data {
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

class FirmOperations;

// The buttons of the record navigator, in its order.
enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };

// Which control should get the keyboard focus after a handler.
enum class CustomerFocus { None, LicenseChooser, ZipCode };

struct NavigatorOutcome {
    // The text of the label FirmFilter.
    std::string FirmFilterLabel;
    CustomerFocus Focus = CustomerFocus::None;
};

// What the zip search found for the boxes: city, state, county number and county name.
struct ZipSearchResult {
    std::string City;
    std::string State;
    std::string County;
    std::string CountyName;
    friend bool operator==(const ZipSearchResult&, const ZipSearchResult&) = default;
};

class CustomerPart {
  public:
    // Where the licence panel is placed when it is shown: at the top of the page.
    static constexpr int kLicensePanelTop = 25;

    // Both must outlive the page.
    CustomerPart(FirmOperations& firms, data::TuData& uData);

    // C1Click to C5Click: the views State, Retail, Wholesale, Stores and All.
    void C1Click();
    void C2Click();
    void C3Click();
    void C4Click();
    void C5Click();

    // The navigator over Firm: performs the button's own action on the table (Delete only after
    // the navigator's confirmation, which the caller asks first) and then the page's follow-up:
    // the filter label; for Insert a generated firm in the Retail, Wholesale and Stores views or
    // the licence panel in the State view; for Delete in the Stores view the rest of the store;
    // for Cancel the licence panel hidden.
    NavigatorOutcome CustomerBindNavigatorClick(NavigatorButton button);
    // "Firm Filter " and the filter text when Firm is filtered, else "Firm Not Filterd".
    std::string FirmFilterLabel() const;

    // SearchEditButton2Click: the zip-code row whose Zip is exactly the text. When one is found,
    // the current firm takes its zip code, city, state and county (the row is put into edit
    // mode, not posted) and the answer holds the texts for the boxes; otherwise nothing changes.
    std::optional<ZipSearchResult> SearchEditButton2Click(std::string_view zipCode);
    // edSearchChangeTracking: moves to the first firm of the view whose name starts with the
    // text, ignoring letter case; false (and no move) when there is none.
    bool edSearchChangeTracking(std::string_view text);

    bool LicensePanelVisible() const { return licensePanelVisible_; }
    int LicensePanelTop() const { return licensePanelTop_; }
    // The entries of the licence panel's state chooser: the state names of the state list.
    // Nothing the panel holds is stored: no firm field receives its values.
    std::vector<std::string> LicenseStates() const;

    // The entries of the use chooser cbFirmUse; the last one is empty and is the one shown at
    // start. The chooser is a list only: FirmUse is not read or written through it.
    static const std::vector<std::string>& FirmUseEntries();

  private:
    void ShowLicensePanel();

    FirmOperations& firms_;
    data::TuData& uData_;
    bool licensePanelVisible_ = false;
    int licensePanelTop_ = 0;
};

}  // namespace mixtal::workspace
