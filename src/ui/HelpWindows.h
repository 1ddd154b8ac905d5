// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Help menu's windows: the user guide, and the About box with the version, the licence and
// the sources and licences of the data that ship with the program. The texts are built into the
// program, so that a moved or partial installation still shows them.

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace mixtal::ui {

// The program's version as the build gives it ("0.1.0").
QString ProgramVersion();

// The user guide with its pictures, in a window of its own beside the main window.
class UserGuideWindow : public QDialog {
    Q_OBJECT

  public:
    explicit UserGuideWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
};

// Name, version, what the program is, its licence and the sources of its shipped data.
class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // The texts the box shows: the heading, the licence and the notice of the shipped data.
    QString heading() const;
    QString licenceText() const;
    QString noticeText() const;

  private:
    QString heading_;
    QString licence_;
    QString notice_;
};

}  // namespace mixtal::ui
