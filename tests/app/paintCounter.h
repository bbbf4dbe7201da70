#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paints a widget receives from its construction on.
class paintCounter : public QObject {
public:
    explicit paintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
