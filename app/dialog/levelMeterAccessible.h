#pragma once
#include <QAccessibleWidget>
#include <QVariant>
#include <array>

class CLevelMeterCtrl;
class levelBarAccessible;

// The input level for screen readers: the meter keeps its name and its
// description in words, and holds a child per bar drawn (one for a
// one-channel input, else two) with the bar's level as its value, so a
// reader can tell the two sides apart and follow each.
class levelMeterAccessible : public QAccessibleWidget {
public:
    explicit levelMeterAccessible(CLevelMeterCtrl& meter);
    ~levelMeterAccessible() override;

    // Makes every meter answer with this interface; installing twice is
    // harmless.
    static void Install();
    // Tells a listening reader which bars' values (and perhaps their
    // number) changed since it was last told; nothing is done while no
    // reader listens.
    static void LevelsChanged(CLevelMeterCtrl& meter, bool channelsChanged);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }

private:
    static QAccessibleInterface* Factory(const QString& className, QObject* object);
    CLevelMeterCtrl& Meter() const;

    std::array<levelBarAccessible*, 2> bars{};
    // What the reader was last told of each bar: a level that holds still
    // is not said again.
    std::array<QVariant, 2> told{};
};
