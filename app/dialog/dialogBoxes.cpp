/*
 * One helper builds each message box with its title, icon and a least width, and leaves it
 * unopened. The callers then add the wording, buttons and answer handler, and open the box last.
 * Answers come from the finished signal, which a rejected box emits too, so closing the open boxes
 * still runs their callbacks.
 */
#include "app/dialog/dialogBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

QMessageBox* OpenBox(QWidget& parent, QMessageBox::Icon icon, const QString& text,
                     QMessageBox::StandardButtons buttons) {
    auto* box = new QMessageBox(icon, QStringLiteral("Sonavel"), text, buttons, &parent);
    // The parent owns the box until closing deletes it, so callers must not keep the pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box only as wide as a short text gets a title bar too narrow for
    // its title, which the window manager then cuts.
    if (auto* layout = qobject_cast<QGridLayout*>(box->layout())) {
        // With a 60 pixel title and 7 pixel average characters this gives 60 + 84 + 120 = 264.
        const int titleRoom = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                  .horizontalAdvance(box->windowTitle()) +
                              12 * parent.fontMetrics().averageCharWidth() + 120;
        // A zero-height spacer in a new last row, spanning all columns, widens the box without
        // adding height.
        layout->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        layout->rowCount(), 0, 1, layout->columnCount());
    }
    return box;
}

}  // namespace

void dialogBoxes::Show(QWidget& parent, const QString& text, const QString& reason) {
    QMessageBox* box = OpenBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok);
    box->setInformativeText(reason);
    box->open();
}

void dialogBoxes::Ask(QWidget& parent, const QString& text, std::function<void(bool yes)> answered) {
    QMessageBox* box = OpenBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    // Closing without a button gives a result other than Yes, hence false.
    QObject::connect(box, &QMessageBox::finished, box,
                     [answered = std::move(answered)](int result) { answered(result == QMessageBox::Yes); });
    box->open();
}

void dialogBoxes::AskFile(QWidget& parent, const QString& text,
                          std::function<void(dialogTake::fileAnswer answer)> answered) {
    QMessageBox* box = OpenBox(parent, QMessageBox::Question, text, QMessageBox::NoButton);
    QPushButton* replace =
        box->addButton(QCoreApplication::translate("dialogBoxes", "&Replace"), QMessageBox::DestructiveRole);
    QPushButton* keepBoth =
        box->addButton(QCoreApplication::translate("dialogBoxes", "&Keep both"), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(keepBoth);
    box->setEscapeButton(cancel);
    // With added buttons the result number is no guide, so the clicked button is compared instead;
    // none clicked means cancel.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, replace, keepBoth, answered = std::move(answered)](int) {
                         const QAbstractButton* clicked = box->clickedButton();
                         answered(clicked == replace    ? dialogTake::fileAnswer::replace
                                  : clicked == keepBoth ? dialogTake::fileAnswer::keepBoth
                                                        : dialogTake::fileAnswer::cancel);
                     });
    box->open();
}

void dialogBoxes::CloseAll(QWidget& mainWindow) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    // The innermost dialog goes first. If its callback opens another, the next pass rejects that
    // too.
    while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (box == &mainWindow)
            return;
        box->reject();
        // A dialog that stays active after reject would otherwise keep this loop running forever.
        if (QApplication::activeModalWidget() == box)
            return;
    }
}
