#pragma once
#include <QAccessibleInterface>
#include <QPointer>
#include <cstddef>

class CLevelMeterCtrl;

// One bar of the input level as a screen reader sees it: a read-only
// progress bar named after its channel, whose value is the channel's level
// in whole dBFS, from the meter's floor (silence) to 0 (full scale). It has
// no object of its own; the meter's interface owns it.
class levelBarAccessible : public QAccessibleInterface, public QAccessibleValueInterface {
public:
    levelBarAccessible(CLevelMeterCtrl& meter, std::size_t channel);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType kind) override;

    QVariant currentValue() const override;
    // The level is heard, not set.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QPointer<CLevelMeterCtrl> meter;
    std::size_t channel;
};
