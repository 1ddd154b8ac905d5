// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFrame>

namespace mixtal::ui {

// A frame that reports a click on its own empty area; clicks on the controls inside it stay
// with those controls.
class ClickableFrame : public QFrame {
    Q_OBJECT

  public:
    using QFrame::QFrame;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace mixtal::ui
