// SPDX-License-Identifier: Apache-2.0
#include "ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>

namespace mixtal::ui {

namespace {

// One button's fixed look: its object name, the text drawn on it, and a tooltip that also serves
// as its accessible name.
struct ButtonLook {
    const char* objectName;
    const char* glyph;
    const char* toolTip;
};

// Indexed by RecordNavigator::Button.
constexpr std::array<ButtonLook, RecordNavigator::kButtonCount> kLooks{{
    {"nbFirst", "|\u25C0", "First record"},
    {"nbPrior", "\u25C0", "Prior record"},
    {"nbNext", "\u25B6", "Next record"},
    {"nbLast", "\u25B6|", "Last record"},
    {"nbInsert", "+", "Insert record"},
    {"nbDelete", "\u2212", "Delete record"},
    {"nbEdit", "\u270E", "Edit record"},
    {"nbPost", "\u2714", "Post edit"},
    {"nbCancel", "\u2716", "Cancel edit"},
}};

// Default confirmer: a modal Yes/No box whose default button is No. Only an explicit Yes returns
// true.
bool askWithMessageBox(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

// Builds the buttons in enum order from kLooks, so buttons_[i], kLooks[i] and Button(i) always
// name the same button. Each button is at least 28 pixels wide: a glyph hint of 22 gives 28, one
// of 35 keeps 35.
RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent), confirmer_(askWithMessageBox) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonLook& look = kLooks[static_cast<std::size_t>(i)];
        auto* toolButton = new QToolButton(this);
        toolButton->setObjectName(QString::fromLatin1(look.objectName));
        toolButton->setText(QString::fromUtf8(look.glyph));
        toolButton->setToolTip(QString::fromLatin1(look.toolTip));
        toolButton->setAccessibleName(QString::fromLatin1(look.toolTip));
        // Equal-width buttons read as one bar; none narrower than its glyph needs.
        toolButton->setMinimumWidth(std::max(28, toolButton->sizeHint().width()));
        const auto which = static_cast<Button>(i);
        // Each lambda captures its own Button value, so every click goes through press, where
        // Delete is confirmed.
        connect(toolButton, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(toolButton);
        buttons_[static_cast<std::size_t>(i)] = toolButton;
    }
    // The trailing stretch keeps the buttons packed to the left when the navigator is wider than
    // they are.
    layout->addStretch();
}

QToolButton* RecordNavigator::button(Button which) const {
    return buttons_[static_cast<std::size_t>(which)];
}

void RecordNavigator::setConfirmer(Confirmer confirmer) {
    // Calling an empty std::function throws std::bad_function_call, so an empty Confirmer brings
    // back the message-box default instead of being stored.
    confirmer_ = confirmer ? std::move(confirmer) : Confirmer(askWithMessageBox);
}

// The same text that press hands to the confirmer. It is static so callers can match it without a
// navigator.
QString RecordNavigator::deleteQuestion() {
    return QStringLiteral("Delete record?");
}

void RecordNavigator::press(Button which) {
    // Only Delete is gated. When the confirmer answers false, neither deleteClicked nor clicked is
    // emitted.
    if (which == Button::Delete && !confirmer_(this, deleteQuestion())) {
        return;
    }
    // The button's own signal goes first, then the generic clicked carrying the button.
    emitOwnSignal(which);
    emit clicked(which);
}

void RecordNavigator::emitOwnSignal(Button which) {
    // The switch covers all nine enumerators with no default. A new Button value without a case
    // here would emit only clicked.
    switch (which) {
        case Button::First:
            emit firstClicked();
            break;
        case Button::Prior:
            emit priorClicked();
            break;
        case Button::Next:
            emit nextClicked();
            break;
        case Button::Last:
            emit lastClicked();
            break;
        case Button::Insert:
            emit insertClicked();
            break;
        case Button::Delete:
            emit deleteClicked();
            break;
        case Button::Edit:
            emit editClicked();
            break;
        case Button::Post:
            emit postClicked();
            break;
        case Button::Cancel:
            emit cancelClicked();
            break;
    }
}

}  // namespace mixtal::ui
