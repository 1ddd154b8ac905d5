// SPDX-License-Identifier: Apache-2.0
// The Help menu's windows carry their texts inside the program: the user guide with every
// picture it shows, the licence and the notice of the shipped data, whatever the folder the
// program runs from.

#include "ui/HelpWindows.h"

#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The names of the pictures a document shows inline.
QStringList ImagesOf(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                names << format.toImageFormat().name();
            }
        }
    }
    return names;
}

TEST(HelpWindowsTest, TheGuideIsTheReadersGuideWithItsPictures) {
    UserGuideWindow guide;
    const QString text = guide.browser()->document()->toPlainText();
    for (const char* section : {"The road of one formulation", "Where the data lives",
                                "Two windows on the same data", "Backing up"}) {
        EXPECT_THAT(text.toStdString(), HasSubstr(section));
    }
    // Nothing of the README beyond the guide: the code's layout is for developers.
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("Layout of the code")));

    const QStringList images = ImagesOf(*guide.browser()->document());
    ASSERT_THAT(images, Not(IsEmpty()));
    for (const QString& image : images) {
        SCOPED_TRACE(image.toStdString());
        const QUrl url = guide.browser()->source().resolved(QUrl(image));
        const QVariant picture =
            guide.browser()->loadResource(QTextDocument::ImageResource, url);
        ASSERT_FALSE(picture.isNull());
        // A window's picture is made to fit the guide's window, not the reverse.
        EXPECT_LE(picture.value<QImage>().width(), guide.width());
    }
}

TEST(HelpWindowsTest, TheAboutBoxNamesVersionLicenceAndDataSources) {
    const AboutDialog about;
    ASSERT_FALSE(ProgramVersion().isEmpty());
    EXPECT_THAT(about.heading().toStdString(), HasSubstr("Mixtal " + ProgramVersion().toStdString()));
    EXPECT_TRUE(about.licenceText().trimmed().startsWith(QStringLiteral("Apache License")));
    EXPECT_THAT(about.licenceText().toStdString(), HasSubstr("Version 2.0, January 2004"));
    EXPECT_TRUE(about.noticeText().startsWith(QStringLiteral("Mixtal\n")));
    EXPECT_THAT(about.noticeText().toStdString(), HasSubstr("Apache License, Version 2.0"));
}

}  // namespace
}  // namespace mixtal::ui
