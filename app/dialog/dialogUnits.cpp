/*
 * Measures a font to get the pixel size of a dialog unit and scales template coordinates by it.
 * The fitting methods only ever enlarge the base units, so they have to run before positions are
 * converted; pixels worked out earlier would not match later ones.
 */
#include "app/dialog/dialogUnits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QString>
#include <climits>
#include <cmath>

namespace {

// The average width as dialog managers take it: the extent of the 52 Latin
// letters, halved per letter pair and rounded, which favours fonts whose
// capitals are wide.
int AverageCharWidth(const QFontMetrics& metrics) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Letters 390 pixels wide in all average 15 a pair, and adding one before halving rounds 7.5
    // up to 8.
    return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

QFont dialogUnits::DialogFont() {
    QFont font = QApplication::font();
    QStringList families = {QStringLiteral("MS Shell Dlg"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")};
    families += font.families();
    font.setFamilies(families);
    return font;
}

dialogUnits::dialogUnits(const QFont& font)
    : metrics(font), baseX(AverageCharWidth(metrics)), baseY(metrics.height()) {}

void dialogUnits::FitText(const QString& text, int widthUnits) {
    // A box without width could never fit the text, and the loop below would not end.
    if (widthUnits <= 0) return;
    const int needed = metrics.horizontalAdvance(text);
    while (ToPixelsX(widthUnits) < needed)
        ++baseX;
}

void dialogUnits::FitLines(const QString& text, int lines, int heightUnits) {
    const QString stacked = QStringList(lines, text).join(u'\n');
    const int needed = metrics.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), 0, stacked).height();
    while (ToPixelsY(heightUnits) < needed)
        ++baseY;
}

int dialogUnits::ToPixelsX(int units) const { return MulDiv(units, baseX, 4); }

int dialogUnits::ToPixelsY(int units) const { return MulDiv(units, baseY, 8); }

QRect dialogUnits::ToPixels(int x, int y, int width, int height) const {
    // Sizes are rounded apart from positions: with baseX 7, a width of 2 units at x 2 ends at
    // pixel 8, though 4 units converted at once make 7.
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QSize dialogUnits::ToPixels(int width, int height) const {
    return QSize(ToPixelsX(width), ToPixelsY(height));
}
