/*
 * Drives the dialog through its own child widgets and replaces the clock and the stop pause of its
 * recording control, so a test decides how time passes. Lookups go through Control, which yields
 * null for an unknown identifier; callers here use the result unchecked.
 */
#include "dialogUnderTest.h"

#include <QLabel>
#include <QTest>

#include "platform/process.h"

dialogUnderTest::dialogUnderTest() {
    control.SetClock([this] { return Now(); });
}

QString dialogUnderTest::Status() const {
    return Control(IDC_STATUS)->accessibleName();
}

QString dialogUnderTest::TakeFigures() const {
    return qobject_cast<QLabel*>(Control(IDC_TAKE))->text();
}

void dialogUnderTest::NoStopPause() {
    control.SetPause([](std::chrono::milliseconds) {});
}

QWidget* dialogUnderTest::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property("controlId").toInt() == id)
            return child;
    return nullptr;
}

QStringList dialogUnderTest::Entries(int id) const {
    QStringList entries;
    const QComboBox* list = List(id);
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

void dialogUnderTest::Choose(int listId, int position) {
    QComboBox* list = List(listId);
    list->setCurrentIndex(position);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
    // hand.
    emit list->activated(position);
}

void dialogUnderTest::ClickStartStop() {
    QTest::mouseClick(Button(IDC_STARTSTOP), Qt::LeftButton);
}

void dialogUnderTest::DuringStopPause(std::function<void()> action) {
    control.SetPause([action](std::chrono::milliseconds wait) {
        // The action finishes first, then the whole wait is slept.
        action();
        Sleep(DWORD(wait.count()));
    });
}
