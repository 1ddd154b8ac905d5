// SPDX-License-Identifier: Apache-2.0
#include "ui/FitToWidth.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace mixtal::ui {

namespace {

// Point sizes step down by this much: fonts are drawn at whole pixels, so a size computed in
// one go from the width may still be a hair too wide.
constexpr double kStep = 0.5;

class LineFitter : public QObject {
  public:
    explicit LineFitter(QPlainTextEdit* memo)
        : QObject(memo), memo_(memo), designPointSize_(memo->font().pointSizeF()) {
        memo->viewport()->installEventFilter(this);
        connect(memo->document(), &QTextDocument::contentsChanged, this, &LineFitter::fit);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    double widestLine(const QFont& font) const {
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (QTextBlock block = memo_->document()->begin(); block.isValid();
             block = block.next()) {
            widest = std::max(widest, metrics.horizontalAdvance(block.text()));
        }
        return widest;
    }

    void fit() {
        // A font given in pixels has no point size to step from.
        if (fitting_ || designPointSize_ <= 0) {
            return;
        }
        fitting_ = true;
        // The text's margin on both sides and the cursor's width.
        const double room =
            memo_->viewport()->width() - 2 * memo_->document()->documentMargin() - 2;
        QFont font = memo_->font();
        double size = designPointSize_;
        font.setPointSizeF(size);
        while (size - kStep >= kSmallestDocumentPointSize && widestLine(font) > room) {
            size -= kStep;
            font.setPointSizeF(size);
        }
        if (memo_->font().pointSizeF() != size) {
            memo_->setFont(font);
        }
        fitting_ = false;
    }

    QPlainTextEdit* memo_;
    double designPointSize_;
    bool fitting_ = false;
};

}  // namespace

void FitLinesToWidth(QPlainTextEdit* memo) {
    new LineFitter(memo);
}

}  // namespace mixtal::ui
