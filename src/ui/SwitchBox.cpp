// SPDX-License-Identifier: Apache-2.0
#include "ui/SwitchBox.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace mixtal::ui {

namespace {
// The track is 34 by 18 pixels, the knob sits 2 pixels inside it, and a 6-pixel gap separates
// caption and track.
constexpr int kTrackWidth = 34;
constexpr int kTrackHeight = 18;
constexpr int kKnobMargin = 2;
constexpr int kCaptionGap = 6;
}  // namespace

// A fixed size policy keeps the widget at its hint, since the drawing does not scale.
SwitchBox::SwitchBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Example: a caption advancing 40 pixels gives 46. No caption gives 0, so the track starts at x 0.
int SwitchBox::captionWidth() const {
    if (text().isEmpty()) {
        return 0;
    }
    return fontMetrics().horizontalAdvance(text()) + kCaptionGap;
}

QSize SwitchBox::sizeHint() const {
    // Height is the taller of the track and the font line, plus 4. Width is caption, track and 2
    // spare pixels: with a 46-pixel caption, 46 + 34 + 2 = 82.
    const int height = std::max(kTrackHeight, fontMetrics().height()) + 4;
    return {captionWidth() + kTrackWidth + 2, height};
}

QSize SwitchBox::minimumSizeHint() const {
    // The minimum equals the hint, so layouts never squeeze the track.
    return sizeHint();
}

QRect SwitchBox::trackRect() const {
    // The track is centred vertically: a 22-pixel-high widget gives top 2.
    const int top = (height() - kTrackHeight) / 2;
    return {captionWidth(), top, kTrackWidth, kTrackHeight};
}

bool SwitchBox::hitButton(const QPoint& pos) const {
    // A click anywhere on the widget toggles it, caption included, not only on the track.
    return rect().contains(pos);
}

void SwitchBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;

    if (!text().isEmpty()) {
        painter.setPen(pal.color(group, QPalette::WindowText));
        // The caption is drawn in its own width without the gap.
        const QRect captionRect(0, 0, captionWidth() - kCaptionGap, height());
        painter.drawText(captionRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    }

    const QRect track = trackRect();
    const QColor trackColor =
        isChecked() ? pal.color(group, QPalette::Highlight) : pal.color(group, QPalette::Mid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    // A corner radius of half the height gives the track round ends.
    painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);

    // The knob is 18 − 2·2 = 14 pixels. right() is left + width − 1, hence the +1. Example: a
    // track at x 46 has right() 79, so a checked knob starts at 79 − 2 − 14 + 1 = 64 and an
    // unchecked one at 48.
    const int knobSize = kTrackHeight - 2 * kKnobMargin;
    const int knobLeft =
        isChecked() ? track.right() - kKnobMargin - knobSize + 1 : track.left() + kKnobMargin;
    painter.setBrush(pal.color(group, QPalette::Base));
    painter.drawEllipse(QRect(knobLeft, track.top() + kKnobMargin, knobSize, knobSize));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is drawn 2 pixels around the track only.
        focus.rect = track.adjusted(-2, -2, 2, 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace mixtal::ui
