// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace mixtal::ui {

// The record navigator of the data pages: first, prior, next, last, insert, delete, edit, post
// and cancel. It owns no data; it only says what the user asked for. Delete asks
// "Delete record?" first and says nothing when the user declines.
class RecordNavigator : public QWidget {
    Q_OBJECT

  public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };
    Q_ENUM(Button)
    static constexpr int kButtonCount = 9;

    // Answers the delete question; true means "go ahead". Replaceable so that tests and
    // embedding code need no modal dialog.
    using Confirmer = std::function<bool(QWidget* parent, const QString& question)>;

    explicit RecordNavigator(QWidget* parent = nullptr);

    QToolButton* button(Button which) const;
    void setConfirmer(Confirmer confirmer);

    static QString deleteQuestion();

  signals:
    void firstClicked();
    void priorClicked();
    void nextClicked();
    void lastClicked();
    void insertClicked();
    void deleteClicked();
    void editClicked();
    void postClicked();
    void cancelClicked();
    // Emitted after the button's own signal, for handlers that take the button as an argument.
    void clicked(mixtal::ui::RecordNavigator::Button which);

  private:
    void press(Button which);
    void emitOwnSignal(Button which);

    std::array<QToolButton*, kButtonCount> buttons_{};
    Confirmer confirmer_;
};

}  // namespace mixtal::ui
