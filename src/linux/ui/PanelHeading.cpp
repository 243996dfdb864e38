#include "ui/PanelHeading.h"

#include <QFontMetrics>
#include <algorithm>

namespace lumeno::linux_ui {

namespace {

// The design's row: the title from x 56, the level label centred in 152..201, both 13 high at
// 12 pixels.
constexpr int kTitleLeft = 56;
constexpr int kRowTop = 16;
constexpr int kRowHeight = 13;
constexpr int kLevelRight = 201;
constexpr int kLevelDesignWidth = 49;
constexpr int kDesignPixels = 12;
// Below this the heading would be harder to read than a shortened one; the panel never gets
// there with the fonts a desktop offers.
constexpr int kSmallestPixels = 8;
// Between the end of the title and the start of the level.
constexpr int kGap = 3;

struct Row {
    int pixels;
    int levelWidth;  // the level label's box, ending at kLevelRight
};

int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

// The largest size at which the row holds both texts: the level keeps its design box while the
// title fits beside it, else its box shrinks to its widest text.
Row FitRow(const QFont& font, const QString& title, const QStringList& levelTexts) {
    QFont sized = font;
    for (int pixels = kDesignPixels; pixels > kSmallestPixels; --pixels) {
        sized.setPixelSize(pixels);
        const QFontMetrics metrics(sized);
        const int titleEnd = kTitleLeft + metrics.horizontalAdvance(title) + kGap;
        const int level = WidestText(metrics, levelTexts);
        for (const int box : {std::max(level, kLevelDesignWidth), level}) {
            if (titleEnd + box <= kLevelRight) {
                return {pixels, box};
            }
        }
    }
    sized.setPixelSize(kSmallestPixels);
    return {kSmallestPixels, WidestText(QFontMetrics(sized), levelTexts)};
}

}  // namespace

void FitHeading(QLabel& title, QLabel& level, const QStringList& levelTexts, QPoint origin) {
    const Row row = FitRow(title.font(), title.text(), levelTexts);
    for (QLabel* label : {&title, &level}) {
        QFont font = label->font();
        font.setPixelSize(row.pixels);
        label->setFont(font);
    }
    const int height = std::max(kRowHeight, title.fontMetrics().height());
    const int levelLeft = kLevelRight - row.levelWidth;
    title.setGeometry(origin.x() + kTitleLeft, origin.y() + kRowTop, levelLeft - kTitleLeft,
                      height);
    level.setGeometry(origin.x() + levelLeft, origin.y() + kRowTop, row.levelWidth, height);
}

}  // namespace lumeno::linux_ui
