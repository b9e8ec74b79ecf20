#include "app/about_dialog.h"

#include "app/app_controls.h"
#include "app/pictures.h"
#include "framework/dialog_buttons.h"
#include "framework/dialog_units.h"
#include "version.h"

#include <QLabel>
#include <QPushButton>

namespace zorvex {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(AboutControl::kDialog));
    setWindowTitle(QStringLiteral("关于朗序排课王"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont dialogFont = DialogUnits::templateFont();
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    // The units must be made from dialogFont after its size is set; measured with another size,
    // the labels and their text would no longer match.
    const DialogUnits units(dialogFont);
    setFixedSize(units.toPixels(235, 55));

    auto* icon = new QLabel(this);
    const QRect iconRect = units.toPixels(11, 17, 20, 20);
    icon->setPixmap(applicationIcon().pixmap(32));
    // Only the corner follows the dialog units. The picture stays 32 by 32 pixels, so the width
    // and height of iconRect are not used.
    icon->setGeometry(iconRect.x(), iconRect.y(), 32, 32);

    auto* name = new QLabel(QStringLiteral("朗序排课王 %1 版").arg(QString::fromUtf8(kVersion)), this);
    name->setTextFormat(Qt::PlainText);
    units.place(name, 40, 10, 130, 10);
    auto* copyright = new QLabel(QStringLiteral("版权所有 (C) 2026 澄枫排课"), this);
    copyright->setTextFormat(Qt::PlainText);
    units.place(copyright, 40, 25, 130, 10);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QString::number(DialogButton::kOk));
    ok->setDefault(true);
    units.place(ok, 178, 7, 50, 16);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zorvex
