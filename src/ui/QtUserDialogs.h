// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "workspace/UserDialogs.h"

class QWidget;

namespace mixtal::ui {

// The workspace's questions as the desktop's modal boxes: a message box with one text (a long
// one in a box that scrolls), a Yes/No box that defaults to No, Save/Discard/Cancel, an input
// box with caption, prompt and value, and the start's question whether to open data in use
// read-only or to quit.
class QtUserDialogs : public workspace::UserDialogs {
  public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    workspace::UnsavedChoice AskToSave(const std::string& text) override;
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override;
    bool OpenReadOnlyOrQuit(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace mixtal::ui
