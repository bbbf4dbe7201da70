/*
 * Shows a picture over an owner window for a fixed time, then removes it. ShowSplash makes the
 * instance and CreateSplashWindow loads, places and shows it; after that the event loop drives it,
 * with the owner's events moving it and a timer ending it. The static pointer blocks a second
 * splash until the destructor clears it.
 */
#include "app/dialog/CSplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

bool CSplashWnd::splashEnabled = false;
CSplashWnd* CSplashWnd::splashInstance = nullptr;

void CSplashWnd::ShowSplash(QWidget* owner) {
    if (!splashEnabled || splashInstance)
        return;
    splashInstance = new CSplashWnd();
    if (splashInstance->CreateSplashWindow(owner)) {
        // Paints at once, without waiting for the event loop to get to it.
        splashInstance->repaint();
        return;
    }
    // The destructor resets splashInstance, so a later call can try again.
    delete splashInstance;
}

CSplashWnd::~CSplashWnd() { splashInstance = nullptr; }

bool CSplashWnd::CreateSplashWindow(QWidget* owner) {
    splashBitmap = QPixmap(QStringLiteral(":/splash131.png"));
    if (splashBitmap.isNull())
        return false;
    // The window flags keep it a top-level window despite its parent, so move takes screen
    // coordinates.
    setParent(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setFixedSize(splashBitmap.size());
    CentreOverOwner();
    // The owner may appear or move after the splash; the splash follows it.
    if (owner)
        owner->installEventFilter(this);
    startTimer(displayMilliseconds);
    show();
    return true;
}

void CSplashWnd::CentreOverOwner() {
    const QWidget* owner = parentWidget();
    const QRect over = owner ? owner->frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    move(over.center() - rect().center());
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    // ShowToParent comes once the owner's window, frame included, is placed.
    const bool shown = event->type() == QEvent::ShowToParent;
    if (watched == parentWidget() && (shown || event->type() == QEvent::Move)) {
        CentreOverOwner();
        if (shown)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, splashBitmap);
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
    killTimer(event->timerId());
    hide();
    // Deletion waits for the event loop, since this handler still runs on the object.
    deleteLater();
    if (QWidget* owner = parentWidget())
        owner->update();
}
