// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCheckBox>

namespace mixtal::ui {

// A check box drawn as an on/off switch: caption on the left, a sliding knob on the right.
// It stays a QCheckBox, so isChecked/setChecked/toggled work unchanged for the binder.
class SwitchBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit SwitchBox(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRect trackRect() const;
    int captionWidth() const;
};

}  // namespace mixtal::ui
