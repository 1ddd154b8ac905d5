// SPDX-License-Identifier: Apache-2.0
#include "ui/ReadOnlyMode.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <QComboBox>
#include "ui/BuildGroupPage.h"
#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/SwitchBox.h"

namespace mixtal::ui {

// Shows the reason as a bold label that stays in the status bar, then turns off a fixed list of
// controls. Calling it twice adds a second label.
void ShowReadOnly(MainWindow& window, const QString& reason) {
    auto* status = new QLabel(reason);
    status->setObjectName(QStringLiteral("ReadOnlyStatus"));
    status->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    // Stretch factor 1 gives the label the spare width of the status bar. addPermanentWidget
    // reparents the label to the status bar, which then owns it.
    window.statusBar()->addPermanentWidget(status, 1);

    // Each page's control pointers must already be built, since every one is dereferenced below
    // without a null check.
    const EditLpDataPage::Controls& lp = window.editLpData().controls();
    const CommunityPage::Controls& community = window.community().controls();
    const EditItemsPage::Controls& items = window.editItems().controls();
    const CustomerPage::Controls& customer = window.customer().controls();
    const BuildGroupPage::Controls& build = window.buildGroup().controls();
    // Each listed control is disabled and gets the reason as its tooltip, so hovering a greyed
    // control says why it cannot be used. Controls not in this list keep their state.
    for (QWidget* writer :
         std::initializer_list<QWidget*>{lp.SaveMPSBtn,
                                         lp.DeleteMPSBtn,
                                         lp.FixScaleBtn,
                                         lp.UpdateItemsBtn,
                                         community.DoMyBtn,
                                         community.ClearBtn2,
                                         items.MarginButton,
                                         items.MarginAllButton,
                                         items.EstimateCostsButton,
                                         items.UOMComboBox,
                                         items.FertilizerTypeRadio,
                                         items.ChemicalTypeRadio,
                                         items.ServiceTypeRadio,
                                         items.OtherTypeRadio,
                                         build.ClearBtn,
                                         customer.SetStoreIDBtn,
                                         customer.DoneBtn,
                                         customer.CreateExampleBtn,
                                         customer.RestoreExampleBtn,
                                         window.formulate().controls().ExampleSwitch}) {
        writer->setEnabled(false);
        writer->setToolTip(reason);
    }
}

}  // namespace mixtal::ui
