// SPDX-License-Identifier: Apache-2.0
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace mixtal::ui {

void QtUserDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationName(),
                             QString::fromStdString(text));
}

bool QtUserDialogs::Confirm(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtUserDialogs::InputQuery(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& value) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(value), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return answer.toStdString();
}

bool QtUserDialogs::OpenReadOnlyOrQuit(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::NoButton, parent_);
    QPushButton* readOnly = box.addButton(QStringLiteral("Open &Read-Only"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == readOnly;
}

}  // namespace mixtal::ui
