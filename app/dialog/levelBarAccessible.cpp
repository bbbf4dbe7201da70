#include "app/dialog/levelBarAccessible.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/dialog/CLevelMeterCtrl.h"

levelBarAccessible::levelBarAccessible(CLevelMeterCtrl& meter, std::size_t channel)
    : meter(&meter), channel(channel) {}

bool levelBarAccessible::isValid() const { return meter && channel < 2; }

QWindow* levelBarAccessible::window() const {
    return meter ? meter->window()->windowHandle() : nullptr;
}

QAccessibleInterface* levelBarAccessible::parent() const {
    return meter ? QAccessible::queryAccessibleInterface(meter.data()) : nullptr;
}

// The bar says its level in words as well, the way the meter's description
// does, for a reader that speaks a value's text rather than its number.
QString levelBarAccessible::text(QAccessible::Text kind) const {
    if (!meter)
        return QString();
    switch (kind) {
    case QAccessible::Name:
        return meter->ChannelTitle(channel);
    case QAccessible::Value:
        return meter->ChannelLevelText(channel);
    default:
        return QString();
    }
}

// The meter's height shared between its rows, as it draws them.
QRect levelBarAccessible::rect() const {
    if (!meter)
        return QRect();
    const int rows = meter->Channels() == 1 ? 1 : 2;
    const int height = meter->height() / rows;
    const QPoint corner = meter->mapToGlobal(QPoint(0, int(channel) * height));
    return QRect(corner, QSize(meter->width(), height));
}

QAccessible::State levelBarAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !meter || !meter->isVisible();
    state.disabled = !meter || channel >= meter->Channels();
    return state;
}

void* levelBarAccessible::interface_cast(QAccessible::InterfaceType kind) {
    if (kind == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
}

// A silent channel or no input at all sits at the floor, where the bar is
// empty.
QVariant levelBarAccessible::currentValue() const {
    if (!meter || channel >= meter->Channels())
        return minimumValue();
    const double dbfs = meter->Levels().Dbfs(channel);
    if (!(dbfs >= CLevelMeterCtrl::floorDbfs))
        return minimumValue();
    return std::min(0.0, double(std::lround(dbfs)));
}

QVariant levelBarAccessible::maximumValue() const { return 0.0; }

QVariant levelBarAccessible::minimumValue() const { return CLevelMeterCtrl::floorDbfs; }

QVariant levelBarAccessible::minimumStepSize() const { return 1.0; }
