#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>

#include "monitor/peakLevels.h"

// The input level as two bars, left above right (one bar for a one-channel
// device, two empty ones with no input), each on a decibel scale from floorDbfs to full scale, with a
// clip mark at its end that lights when the channel reaches clipping and
// stays lit for a moment, so a short clip is seen. It repaints only when
// what it draws changes. For screen readers its accessible description
// tells the level in words, and each bar is a child with its level as a
// value (levelMeterAccessible).
class CLevelMeterCtrl : public QWidget {
    Q_OBJECT

public:
    // The empty end of a bar: the level below which the input counts as
    // silent.
    static constexpr double floorDbfs = peakLevels::silenceDbfs;
    // How long a clip mark stays lit after the last clipping read.
    static constexpr int clipHoldMs = 1500;
    // How long between two updates of the description; a screen reader
    // announces each, so a few a second is plenty.
    static constexpr int describeEveryMs = 300;

    explicit CLevelMeterCtrl(QWidget* parent = nullptr);

    // How far apart the reads come, which the two times above are counted
    // in; 50 ms unless told.
    void SetReadInterval(int milliseconds);

    // What the two bars are called in the description: "Left" and "right"
    // unless told ("Microphone" and "speakers" for a call, or the program's
    // name in place of the speakers).
    void SetChannelNames(const QString& first, const QString& second);

    // One read of the meter; no channels: no input level.
    void ShowLevels(const peakLevels& levels);
    // Nothing is heard: the bars empty, the marks dark.
    void Clear();

    std::size_t Channels() const { return levels_.Channels(); }
    const peakLevels& Levels() const { return levels_; }
    bool ClipLit(std::size_t channel) const { return clipHold_.at(channel) > 0; }
    // "Left -12 dBFS, right -13 dBFS", "Level -12 dBFS" for one channel,
    // "below -60 dBFS" for a silent channel, ", clipping" while a mark is
    // lit, "No input level" with no channels.
    QString Description() const;
    // A bar's name for screen readers: "Left", "Right" ("Microphone",
    // "Speakers" for a call), "Level" for a one-channel input; and its level
    // in words, "-12 dBFS" or "below -60 dBFS".
    QString ChannelTitle(std::size_t channel) const;
    QString ChannelLevelText(std::size_t channel) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What one paint draws: how long each bar is in pixels and which marks
    // are lit. Equal pictures need no repaint.
    struct picture {
        std::size_t channels = 0;
        std::array<int, peakLevels::maxChannels> lengths{};
        std::array<bool, peakLevels::maxChannels> clips{};
        bool operator==(const picture&) const = default;
    };

    static double Fraction(double dbfs);
    picture Picture() const;
    int BarWidth() const;
    QRect BarRect(std::size_t channel, std::size_t channels) const;
    QRect MarkRect(const QRect& bar) const;
    void Describe();
    QRect ChangedRect(const picture& now) const;
    static QRect BarStretch(const QRect& bar, int oneLength, int otherLength);

    peakLevels levels_;
    std::array<int, peakLevels::maxChannels> clipHold_{};
    picture drawn_;
    int readsSinceDescribed_ = 0;
    int clipHoldReads_ = clipHoldMs / 50;
    int describeEveryReads_ = describeEveryMs / 50;
    QString firstName_;
    QString secondName_;
};
