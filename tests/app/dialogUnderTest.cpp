/*
 * Lets tests work the real dialog as a person would, finding controls by their controlId property
 * and sending clicks or list signals to them. The take session runs on a clock that only the test
 * moves, and a stop is waited for while events keep running.
 */
#include "dialogUnderTest.h"

#include <QLabel>
#include <QTest>


dialogUnderTest::dialogUnderTest() {
    Session().SetClock([this] { return Now(); });
}

QString dialogUnderTest::Status() const {
    return Control(IDC_STATUS)->accessibleDescription();
}

QString dialogUnderTest::TakeFigures() const {
    return qobject_cast<QLabel*>(Control(IDC_TAKE))->text();
}

void dialogUnderTest::NoStopPause() { Session().SetStopPause(std::chrono::milliseconds(0)); }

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
    // This alone does not emit activated(), so the signal follows by hand, as for a person's pick.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

void dialogUnderTest::ClickStartStop() {
    QTest::mouseClick(Button(IDC_STARTSTOP), Qt::LeftButton);
    WaitForTheStop();
}

void dialogUnderTest::WaitForTheStop() {
    // After 60 seconds it only warns, leaving the test's own checks to fail.
    if (!QTest::qWaitFor([this] { return Session().State() != takeSession::state::stopping; }, 60000))
        qWarning("the stop did not end within a minute");
}

void dialogUnderTest::DuringStopPause(std::function<void()> action) {
    // Stays connected while the dialog lives, so the action runs at each stop.
    connect(&Session(), &takeSession::stateChanged, this, [action](takeSession::state now) {
        if (now == takeSession::state::stopping)
            action();
    });
}
