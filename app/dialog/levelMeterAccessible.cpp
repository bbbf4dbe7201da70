/*
 * Presents the level meter to screen readers as a group of one or two bars. Once Install has run,
 * Factory builds the interface for a meter, and the constructor makes both bars whatever the
 * channel count. LevelsChanged compares each shown bar with what was last told and sends an event
 * only for a difference. The lookups stop at childCount, so an undrawn second bar stays registered
 * but is not handed out.
 */
#include "app/dialog/levelMeterAccessible.h"

#include "app/dialog/CLevelMeterCtrl.h"
#include "app/dialog/levelBarAccessible.h"

// The bars belong to Qt's cache of interfaces, which hands out their ids;
// they go with the meter's interface.
levelMeterAccessible::levelMeterAccessible(CLevelMeterCtrl& meter) : QAccessibleWidget(&meter) {
    for (std::size_t channel = 0; channel < bars.size(); ++channel) {
        bars[channel] = new levelBarAccessible(meter, channel);
        QAccessible::registerAccessibleInterface(bars[channel]);
    }
}

// deleteAccessibleInterface drops the cache entry and deletes the bar itself, so a delete here
// would free it twice.
levelMeterAccessible::~levelMeterAccessible() {
    for (levelBarAccessible* bar : bars)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bar));
}

void levelMeterAccessible::Install() { QAccessible::installFactory(&levelMeterAccessible::Factory); }

QAccessibleInterface* levelMeterAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("CLevelMeterCtrl") && object && object->isWidgetType())
        return new levelMeterAccessible(*static_cast<CLevelMeterCtrl*>(object));
    return nullptr;
}

void levelMeterAccessible::LevelsChanged(CLevelMeterCtrl& meter, bool channelsChanged) {
    if (!QAccessible::isActive())
        return;
    // Another factory may have answered for this meter; the cast then gives null and nothing is
    // told.
    auto* self = dynamic_cast<levelMeterAccessible*>(QAccessible::queryAccessibleInterface(&meter));
    if (!self)
        return;
    if (channelsChanged) {
        QAccessibleEvent reorder(self, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        // An empty QVariant equals no valid level, so after a channel change each shown bar is
        // told again, even at an unchanged level.
        self->told = {};
    }
    for (int index = 0; index < self->childCount(); ++index) {
        levelBarAccessible* bar = self->bars[std::size_t(index)];
        const QVariant value = bar->currentValue();
        if (value == self->told[std::size_t(index)])
            continue;
        self->told[std::size_t(index)] = value;
        QAccessibleValueChangeEvent changed(bar, value);
        QAccessible::updateAccessibility(&changed);
    }
}

CLevelMeterCtrl& levelMeterAccessible::Meter() const { return *static_cast<CLevelMeterCtrl*>(widget()); }

// With no input the meter still draws two empty bars.
int levelMeterAccessible::childCount() const { return Meter().Channels() == 1 ? 1 : 2; }

QAccessibleInterface* levelMeterAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? bars[std::size_t(index)] : nullptr;
}

int levelMeterAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int index = 0; index < childCount(); ++index)
        if (bars[std::size_t(index)] == child)
            return index;
    return -1;
}

QAccessibleInterface* levelMeterAccessible::childAt(int x, int y) const {
    for (int index = 0; index < childCount(); ++index)
        if (bars[std::size_t(index)]->rect().contains(x, y))
            return bars[std::size_t(index)];
    return nullptr;
}
