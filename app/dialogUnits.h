#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

// Converts dialog-template units to pixels with the base units of a dialog's
// font, so a dialog laid out in template units keeps its proportions with
// whatever font the desktop uses: one horizontal unit is a quarter of the
// font's average character width, one vertical unit an eighth of its height.
class dialogUnits {
public:
    explicit dialogUnits(const QFont& font);

    int BaseX() const { return baseX; }
    int BaseY() const { return baseY; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

private:
    int baseX;  // average character width in pixels
    int baseY;  // character height in pixels
};
