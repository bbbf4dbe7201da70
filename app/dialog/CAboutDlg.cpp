#include "app/dialog/CAboutDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/dialog/dialogUnits.h"

namespace {

QLabel* AddText(QWidget* parent, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("controlId", -1);
    label->setGeometry(rect);
    return label;
}

}  // namespace

QString CAboutDlg::VersionText() { return QStringLiteral("Sonavel Version 1.0"); }

// The owner only places the box over the main dialog; the box has no parent
// in the dialog's sense and ends with OK, Escape or its close box.
CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("About Sonavel"));
    setFont(dialogUnits::DialogFont());
    const dialogUnits units(font());

    // An icon control takes the size of its icon, at its template position.
    auto* icon = new QLabel(this);
    icon->setProperty("controlId", -1);
    const QPixmap picture = QIcon(QStringLiteral(":/icon128-32.png")).pixmap(32, 32);
    icon->setPixmap(picture);
    icon->setGeometry(QRect(units.ToPixels(11, 17, 20, 20).topLeft(), QSize(32, 32)));

    AddText(this, VersionText(), units.ToPixels(40, 10, 119, 8));
    AddText(this, QStringLiteral("Copyright (C) 2026 Halvick"), units.ToPixels(40, 25, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setProperty("controlId", 1);
    ok->setDefault(true);
    ok->setGeometry(units.ToPixels(178, 7, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.ToPixels(235, 55));
}
