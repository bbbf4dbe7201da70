#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

// Converts dialog-template units to pixels with the base units of a dialog's
// font, so a dialog laid out in template units keeps its proportions with
// whatever font the desktop uses: one horizontal unit is a quarter of the
// font's average character width, one vertical unit an eighth of its height.
class dialogUnits {
public:
    explicit dialogUnits(const QFont& font);

    // The font the dialogs are laid out for: the desktop's size in the face
    // the templates were drawn with, or the nearest face of the same
    // metrics, so every text fits the box the template gives it. Falls back
    // to the desktop's own face.
    static QFont DialogFont();

    // Widens the horizontal unit, if need be, until text fits a box of
    // widthUnits: a template's boxes were measured for the face it names, and
    // a face of other proportions would clip them. Growing the unit rather
    // than the box keeps every other position in proportion, so a widened
    // label never runs under the control beside it.
    void FitText(const QString& text, int widthUnits);

    // Heightens the vertical unit, if need be, until a number of lines of
    // text fit a box of heightUnits: a language whose glyphs come from a
    // fallback face (Chinese, Japanese) sets taller lines than the dialog's
    // face alone.
    void FitLines(const QString& text, int lines, int heightUnits);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

private:
    QFontMetrics metrics;
    int baseX;  // average character width in pixels
    int baseY;  // character height in pixels
};
