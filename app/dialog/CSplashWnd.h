#pragma once
#include <QPixmap>
#include <QWidget>

// The borderless picture shown over the main dialog at start-up; it removes
// itself 1.5 seconds after it appears, and nothing else closes it earlier.
// At most one exists at a time.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    // Shows the splash over owner (over the screen without one) unless
    // splashEnabled is false or a splash already exists.
    static void ShowSplash(QWidget* owner = nullptr);

    static bool splashEnabled;
    static CSplashWnd* splashInstance;
    static constexpr int displayMilliseconds = 1500;

    ~CSplashWnd() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWnd() = default;
    bool CreateSplashWindow(QWidget* owner);
    void CentreOverOwner();

    QPixmap splashBitmap;  // picture 131
};
