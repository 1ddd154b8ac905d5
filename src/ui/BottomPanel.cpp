// SPDX-License-Identifier: Apache-2.0
#include "ui/BottomPanel.h"

#include "ui/SwitchBox.h"
#include "ui/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace mixtal::ui {

// Builds one row: the group name and the read-only location on the left, and the Auto and Ratios
// switches pushed to the right edge by the stretch. Binders reach each control through controls(),
// so every pointer in c_ must be set here.
BottomPanel::BottomPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("BottomPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);

    // "BLEND" is the starting group name; the two width limits keep the box between 160 and 260
    // pixels as the row is resized.
    c_.GroupEdt = make::edit(this, "GroupEdt", QStringLiteral("BLEND"));
    c_.GroupEdt->setToolTip(QStringLiteral("Group name used by Save"));
    c_.GroupEdt->setMinimumWidth(160);
    c_.GroupEdt->setMaximumWidth(260);
    c_.GroupEdtLabel = make::label(this, "GroupEdtLabel", QStringLiteral("Group"));
    c_.GroupEdtLabel->setBuddy(c_.GroupEdt);

    // Every own record belongs to location "001"; the box only shows it.
    c_.LocEdit = make::edit(this, "LocEdit", QStringLiteral("001"));
    // Read-only rather than disabled, so the value stays readable and can still be selected and
    // copied.
    c_.LocEdit->setReadOnly(true);
    c_.LocEdit->setMaximumWidth(50);
    c_.LocEditLabel = make::label(this, "LocEditLabel", QStringLiteral("Loc"));
    c_.LocEditLabel->setBuddy(c_.LocEdit);

    // The two switches are separate controls, and neither depends on the other here.
    c_.AutoSwitch = make::switchBox(this, "AutoSwitch", QStringLiteral("Auto"), true);
    c_.AutoSwitch->setToolTip(QStringLiteral("Mirror every loaded or built model into the items"));
    c_.RatiosSwitch = make::switchBox(this, "RatiosSwitch", QStringLiteral("Ratios"), true);
    c_.RatiosSwitch->setToolTip(QStringLiteral("Solve N, P, K changes with fixed ratios"));

    layout->addWidget(c_.GroupEdtLabel);
    layout->addWidget(c_.GroupEdt);
    layout->addSpacing(16);
    layout->addWidget(c_.LocEditLabel);
    layout->addWidget(c_.LocEdit);
    // Everything added after the stretch sits at the right end of the row, whatever the window
    // width.
    layout->addStretch();
    layout->addWidget(c_.AutoSwitch);
    layout->addSpacing(16);
    layout->addWidget(c_.RatiosSwitch);
}

}  // namespace mixtal::ui
