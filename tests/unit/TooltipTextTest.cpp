#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMonitors.h"
#include "PanelFixture.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"

// Monitors named in other scripts than Latin: the tooltip that has to shorten their names cuts
// them only between characters (UTF-8, as the Linux program's texts are).

namespace lumeno {
namespace {

// Whether text is well-formed UTF-8; its characters counted into characters.
bool WellFormedUtf8(const std::string& text, std::size_t& characters) {
    characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t bytes = lead < 0x80   ? 1
                                  : lead < 0xC2 ? 0
                                  : lead < 0xE0 ? 2
                                  : lead < 0xF0 ? 3
                                  : lead < 0xF5 ? 4
                                                : 0;
        if (bytes == 0 || at + bytes > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < bytes; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += bytes;
    }
    return true;
}

struct Desk : testing::PanelFakes, testing::MonitorFakes {
    BrightnessPanelPlatform WithDisplays() {
        BrightnessPanelPlatform platform = Platform();
        platform.displays = &displays;
        platform.bands = &bands;
        return platform;
    }
    std::string Tip() {
        panel.Loaded();
        settleTimer.Elapse();
        Settle();
        panel.PointerMovedOverTrayIcon();
        return panel.trayIcon.Hint();
    }

    DisplayList displays{brightness, &monitors};
    testing::FakeBands bands{window};
    BrightnessPanel panel{WithDisplays()};
};

TEST(TooltipText, NamesInOtherScriptsAreShortenedBetweenCharacters) {
    // Each set too long for one tooltip even when counted in characters.
    const std::vector<std::vector<std::string>> names = {
        // Japanese: three bytes a character.
        {"液晶ディスプレイ高解像度プロフェッショナルモデル業務用カラーマネジメント対応二十七型",
         "広色域ゲーミングモニター湾曲型ウルトラワイド高速応答リフレッシュレート対応三十四型",
         "業務用カラーマネジメント液晶モニター二十七型広視野角ノングレア仕様"},
        // German: two bytes for each umlaut and ß, one for the rest.
        {"Großformatiger Flachbildschirm für Ärzte, Büros und Überwachungsräume",
         "Überwachungsmonitor in Übergröße: Ä Ö Ü ä ö ü ß, äußerst hell und groß",
         "Flachbildschirm Übergröße für Fußballstadien und öffentliche Plätze"},
        // Emoji, Cyrillic and accents: four, two and two bytes.
        {"🖥️🖥️ Écran très lumineux pour les journées ensoleillées "
         "🌞🌞🌞🌞🌞🌞",
         "Écran numéro deux, très très très long, à côté de la fenêtre du salon",
         "Экран номер три, очень очень длинный, для кухни и для гостиной"},
    };
    for (const std::vector<std::string>& models : names) {
        SCOPED_TRACE(models[0]);
        Desk desk;
        desk.backend.Plug("bus5", models[0], "DP-1", 30);
        desk.backend.Plug("bus6", models[1], "DP-2", 40);
        desk.backend.Plug("bus7", models[2], "HDMI-A-1", 50);
        const std::string tip = desk.Tip();
        std::size_t characters = 0;
        EXPECT_TRUE(WellFormedUtf8(tip, characters)) << tip;
        EXPECT_LE(characters, kTrayTipLength) << tip;
        // Handed to the tray whole.
        EXPECT_EQ(desk.tray.journal.back(), "modify " + tip);
        // Every display keeps its line and its level; the long names end in "...".
        std::vector<std::string> lines;
        for (std::size_t start = 0; start <= tip.size();) {
            const std::size_t end = std::min(tip.find('\n', start), tip.size());
            lines.push_back(tip.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(lines.size(), 4u) << tip;
        EXPECT_EQ(lines[0], "Built-in display: 50%");
        EXPECT_NE(lines[1].find("...: 30%"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find("...: 40%"), std::string::npos) << lines[2];
        EXPECT_NE(lines[3].find("...: 50%"), std::string::npos) << lines[3];
    }
}

}  // namespace
}  // namespace lumeno
