// Draws every picture of the program into the folder given as the only argument:
//   lumeno-artwork <folder>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Artwork.h"
#include "Ico.h"
#include "Png.h"

namespace {

namespace fs = std::filesystem;
using artwork::Image;
using Drawing = std::function<Image(int)>;

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream does not create folders itself; one that already exists is no error here.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened fails the write too, so this test also reports a path that
    // cannot be opened.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void png(const fs::path& path, const Drawing& draw, int size) {
    write(path, artwork::encodePng(draw(size)));
}

void ico(const fs::path& path, const Drawing& draw, const std::vector<int>& sizes) {
    std::vector<Image> images;
    // Draws anew for each size instead of scaling one picture, so a drawing can fit its details to
    // the pixel grid of that size.
    for (const int size : sizes) {
        images.push_back(draw(size));
    }
    write(path, artwork::encodeIco(std::move(images)));
}

// A button or panel picture: its size, twice its size for high-density screens, and the
// icon with the sizes Windows picks for 100 %, 125 %, 150 % and 200 % scaling.
void scaledSet(const fs::path& dir, const std::string& name, const Drawing& draw, int size) {
    png(dir / (name + ".png"), draw, size);
    png(dir / (name + "@2x.png"), draw, size * 2);
    // The integer divisions are exact while `size` is a multiple of 4: 16 gives 16, 20, 24 and 32,
    // and 24 gives 24, 30, 36 and 48.
    ico(dir / (name + ".ico"), draw, {size, size * 5 / 4, size * 3 / 2, size * 2});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lumeno-artwork <output folder>\n";
        // Wrong usage returns 2, to tell it from a failure while drawing or writing, which returns
        // 1.
        return 2;
    }
    // Pictures are written one by one, so an exception ends the run but leaves the files finished
    // before it in the folder.
    try {
        const fs::path dir = argv[1];
        const Drawing traySun = artwork::traySun;
        const Drawing screen = artwork::brightScreen;
        // Fixes the colour and leaves a function of the size alone, as Drawing requires. The
        // colour is captured by value because the Drawing outlives this call.
        const auto sun = [](artwork::Colour colour) {
            return Drawing([colour](int size) { return artwork::sunGlyph(size, colour); });
        };

        ico(dir / "tray-sun.ico", traySun, {16, 20, 24, 32, 48});
        png(dir / "tray-sun-16.png", traySun, 16);
        png(dir / "tray-sun-32.png", traySun, 32);

        scaledSet(dir, "dim-sun-grey", sun(artwork::kGlyphGrey), 16);
        scaledSet(dir, "dim-sun-blue", sun(artwork::kGlyphBlue), 16);
        scaledSet(dir, "bright-sun-grey", sun(artwork::kGlyphGrey), 24);
        scaledSet(dir, "bright-sun-blue", sun(artwork::kGlyphBlue), 24);
        scaledSet(dir, "monitor-off", artwork::monitorOff, 24);
        scaledSet(dir, "panel-picture", screen, 32);

        ico(dir / "logo.ico", screen, {96, 120, 144, 192});
        png(dir / "logo-96.png", screen, 96);
        png(dir / "logo-192.png", screen, 192);

        ico(dir / "app.ico", screen, {16, 24, 32, 48, 256});
        // Each size goes into its own folder, such as hicolor/22x22/apps, under the same file
        // name; write() creates the folders as needed.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            png(dir / "hicolor" / folder / "apps" / "lumeno-tray.png", screen, size);
        }
    } catch (const std::exception& e) {
        std::cerr << "lumeno-artwork: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
