#include "app/dialog/CLevelMeterCtrl.h"

#include <QCoreApplication>

#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "app/dialog/levelMeterAccessible.h"

namespace {

// The clip mark is a square as tall as its bar, a gap away from it.
constexpr int markGap = 2;

// A box with a one-pixel outline, as two fills: QPainter::drawRect strokes
// its outline as a path, which cost the idle program most of its CPU at ten
// repaints a second.
void DrawBox(QPainter& painter, const QRect& rect, const QColor& outline, const QBrush& inside) {
    painter.fillRect(rect, outline);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), inside);
}

QString ChannelLevel(const peakLevels& levels, std::size_t channel) {
    const double dbfs = levels.Dbfs(channel);
    if (!(dbfs >= CLevelMeterCtrl::floorDbfs))
        return QCoreApplication::translate("CLevelMeterCtrl", "below %1 dBFS").arg(int(CLevelMeterCtrl::floorDbfs));
    return QCoreApplication::translate("CLevelMeterCtrl", "%1 dBFS").arg(int(std::lround(dbfs)));
}

}  // namespace

// Opaque: it paints every pixel of itself, so a repaint of a bar touches
// nothing behind it, ten times a second.
CLevelMeterCtrl::CLevelMeterCtrl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    levelMeterAccessible::Install();
    firstName_ = QCoreApplication::translate("CLevelMeterCtrl", "Left");
    secondName_ = QCoreApplication::translate("CLevelMeterCtrl", "right");
    setAccessibleName(QCoreApplication::translate("CLevelMeterCtrl", "Input level"));
    setAccessibleDescription(Description());
}

void CLevelMeterCtrl::SetReadInterval(int milliseconds) {
    milliseconds = std::max(1, milliseconds);
    clipHoldReads_ = std::max(1, clipHoldMs / milliseconds);
    describeEveryReads_ = std::max(1, describeEveryMs / milliseconds);
}

void CLevelMeterCtrl::ShowLevels(const peakLevels& levels) {
    const bool channelsChanged = levels.Channels() != levels_.Channels();
    const bool wasClipping = ClipLit(0) || ClipLit(1);
    levels_ = levels;
    for (std::size_t channel = 0; channel < clipHold_.size(); ++channel) {
        if (channel < levels.Channels() && levels.Linear(channel) >= peakLevels::clippingLinear)
            clipHold_[channel] = clipHoldReads_;
        else if (channel >= levels.Channels())
            clipHold_[channel] = 0;
        else if (clipHold_[channel] > 0)
            --clipHold_[channel];
    }
    const bool clipping = ClipLit(0) || ClipLit(1);
    if (channelsChanged || clipping != wasClipping || ++readsSinceDescribed_ >= describeEveryReads_) {
        Describe();
        levelMeterAccessible::LevelsChanged(*this, channelsChanged);
    }
    const picture now = Picture();
    if (now == drawn_)
        return;
    const QRect changed = ChangedRect(now);
    drawn_ = now;
    // Through the event loop, not at once: the paint lands in the same wake-up
    // as the read, together with anything else the dialog repaints then.
    update(changed);
}

// Only what looks different is painted again: of a bar, the stretch
// between its old and new ends; a mark that lights or goes out; a change
// of channels repaints the whole control. Each paint's pixels travel to
// the display server, ten times a second.
QRect CLevelMeterCtrl::ChangedRect(const picture& now) const {
    if (now.channels != drawn_.channels)
        return rect();
    const std::size_t rows = std::max<std::size_t>(now.channels, 1);
    QRect changed;
    for (std::size_t channel = 0; channel < now.channels; ++channel) {
        const QRect bar = BarRect(channel, rows);
        if (now.lengths[channel] != drawn_.lengths[channel])
            changed |= BarStretch(bar, now.lengths[channel], drawn_.lengths[channel]);
        if (now.clips[channel] != drawn_.clips[channel])
            changed |= MarkRect(bar);
    }
    return changed;
}

// The inside of a bar from one length to the other.
QRect CLevelMeterCtrl::BarStretch(const QRect& bar, int oneLength, int otherLength) {
    const int from = bar.left() + 1 + std::min(oneLength, otherLength);
    const int to = bar.left() + 1 + std::max(oneLength, otherLength);
    return QRect(from, bar.top() + 1, to - from, bar.height() - 2);
}

void CLevelMeterCtrl::SetChannelNames(const QString& first, const QString& second) {
    if (first == firstName_ && second == secondName_)
        return;
    firstName_ = first;
    secondName_ = second;
    Describe();
    levelMeterAccessible::LevelsChanged(*this, true);
}

// A read of no channels also puts out the clip marks.
void CLevelMeterCtrl::Clear() { ShowLevels(peakLevels()); }

QString CLevelMeterCtrl::Description() const {
    if (levels_.Channels() == 0)
        return QCoreApplication::translate("CLevelMeterCtrl", "No input level");
    QString text = levels_.Channels() == 1
                       ? QCoreApplication::translate("CLevelMeterCtrl", "Level %1").arg(ChannelLevel(levels_, 0))
                       : firstName_ + QLatin1Char(' ') + ChannelLevel(levels_, 0) +
                             QStringLiteral(", ") + secondName_ + QLatin1Char(' ') +
                             ChannelLevel(levels_, 1);
    if (ClipLit(0) || ClipLit(1))
        text += QCoreApplication::translate("CLevelMeterCtrl", ", clipping");
    return text;
}

QString CLevelMeterCtrl::ChannelTitle(std::size_t channel) const {
    if (levels_.Channels() == 1)
        return QCoreApplication::translate("CLevelMeterCtrl", "Level");
    QString name = channel == 0 ? firstName_ : secondName_;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString CLevelMeterCtrl::ChannelLevelText(std::size_t channel) const {
    if (channel >= levels_.Channels())
        return QCoreApplication::translate("CLevelMeterCtrl", "No input level");
    return ChannelLevel(levels_, channel);
}

void CLevelMeterCtrl::Describe() {
    readsSinceDescribed_ = 0;
    const QString text = Description();
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}

// Decibels, not the linear value: the quiet half of speech would otherwise
// hardly move the bar.
double CLevelMeterCtrl::Fraction(double dbfs) {
    if (!(dbfs >= floorDbfs))
        return 0;
    return std::clamp((dbfs - floorDbfs) / -floorDbfs, 0.0, 1.0);
}

CLevelMeterCtrl::picture CLevelMeterCtrl::Picture() const {
    picture result;
    result.channels = levels_.Channels();
    const int width = BarWidth();
    for (std::size_t channel = 0; channel < result.channels; ++channel) {
        result.lengths[channel] = int(std::lround(Fraction(levels_.Dbfs(channel)) * width));
        result.clips[channel] = ClipLit(channel);
    }
    return result;
}

QRect CLevelMeterCtrl::BarRect(std::size_t channel, std::size_t channels) const {
    const int rows = channels > 1 ? 2 : 1;
    const int height = (this->height() - (rows - 1)) / rows;
    const int markSide = height;
    return QRect(0, int(channel) * (height + 1), width() - markSide - markGap, height);
}

int CLevelMeterCtrl::BarWidth() const {
    return std::max(0, BarRect(0, std::max<std::size_t>(levels_.Channels(), 1)).width() - 2);
}

QRect CLevelMeterCtrl::MarkRect(const QRect& bar) const {
    return QRect(bar.right() + 1 + markGap, bar.top(), bar.height(), bar.height());
}

void CLevelMeterCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // With no input the bars stand empty, as for the usual two channels.
    const std::size_t rows = drawn_.channels == 1 ? 1 : 2;
    const QColor outline = palette().color(QPalette::Mid);
    for (std::size_t channel = 0; channel < rows; ++channel) {
        const QRect bar = BarRect(channel, rows);
        const QRect mark = MarkRect(bar);
        if (!event->rect().intersects(bar.united(mark)))
            continue;
        DrawBox(painter, bar, outline, palette().base());
        if (channel < drawn_.channels && drawn_.lengths[channel] > 0)
            painter.fillRect(QRect(bar.left() + 1, bar.top() + 1, drawn_.lengths[channel],
                                   bar.height() - 2),
                             palette().highlight());
        const bool lit = channel < drawn_.channels && drawn_.clips[channel];
        DrawBox(painter, mark, outline, lit ? QBrush(Qt::red) : palette().base());
    }
}
