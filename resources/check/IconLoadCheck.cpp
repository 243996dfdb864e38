// Loads every icon the way the Windows program can: from the file with LoadImageA, from the
// executable's resources, and entry by entry with CreateIconFromResourceEx. Each image must
// come back at its own size with 32-bit colour and a real alpha channel (some pixels partly
// transparent). Prints one line per image; exit code 1 if any check failed.
//   icon-load-check <file.ico>...   (resource ids 1..N are the same files, in order)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Reads each icon file named on the command line into memory and lists the images in its
// directory. For each listed image, main obtains an icon by three routes and passes every result
// to examine, which prints a verdict and returns it. The wrappers declared first own the GDI and
// icon handles, so each is released when its scope ends, early returns included. A single flag
// gathers the verdicts and becomes the exit code.
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// Pairs the screen's device context with its release; copying is deleted so that one context is
// never released twice.
struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ~ScreenDc() { ReleaseDC(nullptr, dc); }
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
};

struct Entry {
    int size;
    std::uint32_t bytes;
    std::uint32_t offset;
};

// Walks the icon directory: a 6-byte header with the image count at offset 4, then 16 bytes per
// image. An empty result means the header did not match, or that it counts no images.
std::vector<Entry> entries(const std::vector<std::uint8_t>& file) {
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(file[at] | (file[at + 1] << 8));
    };
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16));
    };
    std::vector<Entry> out;
    if (file.size() < 6 || u16(0) != 0 || u16(2) != 1) {
        return out;
    }
    for (unsigned i = 0; i < u16(4); ++i) {
        const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
        // A width byte of 0 stands for 256, which does not fit in a byte. For i = 1 the entry
        // starts at 22, so its length is read at 30 and its data offset at 34.
        out.push_back({file[at] == 0 ? 256 : file[at], u32(at + 8), u32(at + 12)});
    }
    return out;
}

// The icon's colour bitmap as 32-bit top-down pixels; checks size, depth and alpha.
bool examine(HICON icon, int size, const char* what) {
    if (icon == nullptr) {
        std::printf("FAIL %s: not loaded (error %lu)\n", what, GetLastError());
        return false;
    }
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        std::printf("FAIL %s: GetIconInfo\n", what);
        return false;
    }
    // GetIconInfo creates both bitmaps for the caller, so the mask is held too, only to be
    // deleted.
    const BitmapHandle colour(info.hbmColor);
    const BitmapHandle mask(info.hbmMask);
    BITMAP bitmap{};
    if (!colour || GetObjectA(colour.get(), sizeof bitmap, &bitmap) == 0) {
        std::printf("FAIL %s: no colour bitmap\n", what);
        return false;
    }
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for rows from the top down.
    header.bmiHeader.biHeight = -bitmap.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bitmap.bmWidth) *
                                     static_cast<std::size_t>(bitmap.bmHeight) * 4);
    const ScreenDc screen;
    GetDIBits(screen.dc, colour.get(), 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(),
              &header, DIB_RGB_COLORS);
    int partial = 0;
    int opaque = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        partial += pixels[i] > 0 && pixels[i] < 255;
        opaque += pixels[i] == 255;
    }
    // GetDIBits converts to 32 bits whatever the source, so the depth is judged from the bitmap's
    // own bmBitsPixel.
    const bool ok = bitmap.bmWidth == size && bitmap.bmHeight == size && bitmap.bmBitsPixel == 32 &&
                    partial > 0 && opaque > 0;
    std::printf("%s %s: %ldx%ld, %u bpp, %d partly transparent, %d opaque pixels\n",
                ok ? "ok  " : "FAIL", what, bitmap.bmWidth, bitmap.bmHeight, bitmap.bmBitsPixel,
                partial, opaque);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // With no files given this starts false, so the run counts as failed.
    bool ok = argc > 1;
    char what[512];
    for (int n = 1; n < argc; ++n) {
        std::ifstream in(argv[n], std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        const std::vector<Entry> list = entries(file);
        if (list.empty()) {
            std::printf("FAIL %s: not an icon file\n", argv[n]);
            ok = false;
        }
        for (const Entry& e : list) {
            std::snprintf(what, sizeof what, "%s %d px from file", argv[n], e.size);
            const IconHandle fromFile(static_cast<HICON>(
                LoadImageA(nullptr, argv[n], IMAGE_ICON, e.size, e.size, LR_LOADFROMFILE)));
            // examine stands before the && so that it still runs and prints after an earlier
            // failure.
            ok = examine(fromFile.get(), e.size, what) && ok;

            std::snprintf(what, sizeof what, "%s %d px from resource %d", argv[n], e.size, n);
            const IconHandle fromResource(static_cast<HICON>(LoadImageA(
                GetModuleHandleA(nullptr), MAKEINTRESOURCEA(n), IMAGE_ICON, e.size, e.size, 0)));
            ok = examine(fromResource.get(), e.size, what) && ok;

            std::snprintf(what, sizeof what, "%s %d px entry", argv[n], e.size);
            // The offset is compared first, so the subtraction cannot wrap below zero. An entry
            // reaching past the file yields a null icon, which examine reports as a failure.
            const bool inside = e.offset < file.size() && e.bytes <= file.size() - e.offset;
            const IconHandle fromEntry(
                inside
                    ? CreateIconFromResourceEx(const_cast<PBYTE>(file.data() + e.offset), e.bytes,
                                               TRUE, 0x00030000, e.size, e.size, LR_DEFAULTCOLOR)
                    : nullptr);
            ok = examine(fromEntry.get(), e.size, what) && ok;
        }
    }
    std::printf("%s\n", ok ? "all icons load" : "some icons failed");
    return ok ? 0 : 1;
}
