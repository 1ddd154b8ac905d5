// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include <cstdint>

namespace mixtal::workspace {
class InsightPart;
}

namespace mixtal::ui {

class FormBinder;
class InsightPanel;
class WorkspaceGridModel;

// Binds the panel beside the output area to the insight part of the formulation side: the
// design temperature, material system and "Max in solution" call the part's handlers through
// the form's binder (so the whole window is refreshed after them), and every refresh of the
// window puts the part's view into the panel.
class InsightBinder : public QObject {
    Q_OBJECT

  public:
    // Made a child of the panel.
    InsightBinder(InsightPanel& panel, workspace::InsightPart& part, FormBinder& form);

    // Puts the part's view into the panel.
    void refresh();
    // The user opened or closed the panel (a failed blend's diagnosis shows either way).
    void setPanelWanted(bool wanted);
    bool panelWanted() const { return wanted_; }

    WorkspaceGridModel& nutrientGridModel() const { return *nutrients_; }
    WorkspaceGridModel& materialGridModel() const { return *materials_; }

  private:
    InsightPanel& panel_;
    workspace::InsightPart& part_;
    FormBinder& form_;
    WorkspaceGridModel* nutrients_ = nullptr;
    WorkspaceGridModel* materials_ = nullptr;
    std::uint64_t appliedDiagnosis_ = ~0ull;
    bool wanted_ = false;
};

}  // namespace mixtal::ui
