// SPDX-License-Identifier: Apache-2.0
#pragma once
// Binds the firm side of the window to its handlers: the "Customer" page of the output area,
// the "State Tonnage" and "State Report" pages, and the "Example:" switch of the Formulate page.
// Every handler runs inside a guard: a failure is shown to the user and the page then shows the
// tables as they are.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "workspace/CustomerPart.h"
#include "workspace/ExampleSwitch.h"

class QWidget;

namespace mixtal::data {
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {
class FirmPages;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class CustomerPage;
class FieldBinder;
class MainWindow;
class NavigatorLink;
class StateReportPage;
class StateTonnagePage;
class SwitchBox;
class TableModel;

// Shows a failure to the user; the default is a warning box over the page.
using FailureReporter = std::function<void(const QString& message)>;

class CustomerPageBinder : public QObject {
    Q_OBJECT

  public:
    // Both must outlive the binder.
    CustomerPageBinder(CustomerPage& page, workspace::FirmPages& firmPages,
                       QObject* parent = nullptr);
    ~CustomerPageBinder() override;
    void setReporter(FailureReporter reporter);

    // Shows the firm view, the filter label and the licence panel as the handlers left them.
    void refresh();

  private:
    void bindViews();
    void bindNavigator();
    void bindSearches();
    void run(const std::function<void()>& handler);
    void applyOutcome(const workspace::NavigatorOutcome& outcome);

    CustomerPage& page_;
    workspace::FirmPages& pages_;
    FieldBinder* fields_ = nullptr;
    TableModel* grid_ = nullptr;
    NavigatorLink* navigator_ = nullptr;
    FailureReporter reporter_;
};

class TonnagePagesBinder : public QObject {
    Q_OBJECT

  public:
    // The tonnage grid shows UFTRS read-only; the boxes and the "Create All Tables" button keep
    // no data and do nothing, except that Enter ends the editing of the first box.
    TonnagePagesBinder(StateTonnagePage& tonnage, StateReportPage& report, data::TuData& uData,
                       QObject* parent = nullptr);
    ~TonnagePagesBinder() override;

  private:
    TableModel* grid_ = nullptr;
};

class ExampleSwitchBinder : public QObject {
    Q_OBJECT

  public:
    // `firmPages` must outlive the binder. After each toggle the switch shows the data set the
    // program is on (a failed switch is shown and leaves it where the data module is).
    ExampleSwitchBinder(SwitchBox& control, workspace::FirmPages& firmPages,
                        QObject* parent = nullptr);

    void setReporter(FailureReporter reporter);

  signals:
    // The switch ran (also after a failure): pages over the firm tables refresh.
    void switched();

  private:
    SwitchBox& control_;
    workspace::FirmPages& pages_;
    FailureReporter reporter_;
};

// All three over the window: the Customer page, the tonnage pages and the "Example:" switch, the
// Customer page following each switch.
class FirmPagesBinding : public QObject {
    Q_OBJECT

  public:
    FirmPagesBinding(MainWindow& window, workspace::FirmPages& firmPages,
                     QObject* parent = nullptr);

    CustomerPageBinder& customer() const { return *customer_; }
    TonnagePagesBinder& tonnage() const { return *tonnage_; }
    // Connect its switched() to the refresh of the rest of the window.
    ExampleSwitchBinder& exampleSwitch() const { return *exampleSwitch_; }
    void setReporter(const FailureReporter& reporter);

  private:
    CustomerPageBinder* customer_;
    TonnagePagesBinder* tonnage_;
    ExampleSwitchBinder* exampleSwitch_;
};

}  // namespace mixtal::ui
