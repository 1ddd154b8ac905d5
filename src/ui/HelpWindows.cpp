// SPDX-License-Identifier: Apache-2.0
#include "ui/HelpWindows.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// Where the build put the texts among the program's resources.
constexpr const char* kGuide = "qrc:/help/docs/user-guide.md";
// These two are file paths that QFile opens directly, unlike the guide, whose "qrc:" URL is handed
// to the browser's setSource.
constexpr const char* kLicence = ":/help/LICENSE";
constexpr const char* kNotice = ":/help/NOTICE";

// Reads a built-in text as UTF-8. If the file can't be opened, it returns a sentence naming the
// file's last path segment instead, so the box still has something to show. For example,
// ":/help/NOTICE" gives "This copy of the program was built without NOTICE.".
QString ResourceText(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("This copy of the program was built without %1.")
            .arg(QString::fromLatin1(path).section(QLatin1Char('/'), -1));
    }
    return QString::fromUtf8(file.readAll());
}

// The guide's pictures are whole windows: each is shown at most as wide as the page it stands
// on, so that the text beside it is read without scrolling sideways.
class GuideBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    // The browser calls this for every resource the guide refers to. Anything other than an image
    // goes back exactly as the base class loaded it.
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource) {
            return resource;
        }
        QImage picture;
        // The base class may hand back an already decoded image or only its raw bytes; both end up
        // as a QImage so the width can be measured.
        if (resource.canConvert<QImage>()) {
            picture = resource.value<QImage>();
        } else {
            picture.loadFromData(resource.toByteArray());
        }
        // Worked example: a picture 1640 pixels wide comes back 820 wide, with its height halved
        // so the aspect ratio holds. A picture 600 wide is returned untouched.
        constexpr int kWidestPicture = 820;
        // A picture that can't be decoded is also returned as the base class gave it.
        if (picture.isNull() || picture.width() <= kWidestPicture) {
            return resource;
        }
        return picture.scaledToWidth(kWidestPicture, Qt::SmoothTransformation);
    }
};

// Lines are shown as the file writes them, with no wrapping and in a fixed-width font; long lines
// scroll sideways.
QPlainTextEdit* ReadOnlyText(const QString& text, QWidget* parent) {
    auto* view = new QPlainTextEdit(text, parent);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFont(QStringLiteral("monospace")));
    return view;
}

}  // namespace

// The build must define MIXTAL_VERSION as a string literal, because QStringLiteral only takes a
// literal.
QString ProgramVersion() {
    return QStringLiteral(MIXTAL_VERSION);
}

UserGuideWindow::UserGuideWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UserGuideWindow"));
    setWindowTitle(QStringLiteral("Mixtal User Guide"));
    // A window to read beside the program, not one that blocks it.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // The guide needs the GuideBrowser subclass, so that its pictures pass through the width limit
    // in loadResource.
    browser_ = new GuideBrowser(this);
    browser_->setObjectName(QStringLiteral("UserGuideText"));
    // Links that leave the guide open in the system's web browser rather than in this window.
    browser_->setOpenExternalLinks(true);
    // The guide is rendered as Markdown. Relative picture paths in it resolve against the guide's
    // own resource URL.
    browser_->setSource(QUrl(QString::fromLatin1(kGuide)), QTextDocument::MarkdownResource);
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close only closes the window, and it is not deleted, so the same window can be shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(900, 700);
}

// The licence and notice are read once, here; the getters below return these same strings.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent), licence_(ResourceText(kLicence)), notice_(ResourceText(kNotice)) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About Mixtal"));
    heading_ = QStringLiteral(
                   "<h2>Mixtal %1</h2>"
                   "<p>Least-cost blend formulation for fertilizer dealers and blending plants: "
                   "mix sheet, legal tag, invoice and file copy.</p>"
                   "<p>Licensed under the Apache License, Version 2.0. The catalogue and "
                   "reference data that ship with the program come from the sources named "
                   "under \"Data sources\", under their own licences.</p>")
                   .arg(ProgramVersion());
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(heading_, this);
    title->setObjectName(QStringLiteral("AboutHeading"));
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("AboutTabs"));
    tabs->addTab(ReadOnlyText(licence_, tabs), QStringLiteral("Licence"));
    tabs->addTab(ReadOnlyText(notice_, tabs), QStringLiteral("Data sources"));
    // A stretch of 1 gives the tabs all the extra height; the heading and buttons keep their
    // natural size.
    layout->addWidget(tabs, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 560);
}

QString AboutDialog::heading() const {
    return heading_;
}

QString AboutDialog::licenceText() const {
    return licence_;
}

QString AboutDialog::noticeText() const {
    return notice_;
}

}  // namespace mixtal::ui
