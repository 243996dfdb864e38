// Prints the double-click interval Qt uses on this display, in milliseconds: the program shows
// its panel only once that interval has passed after a single click.
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("%d\n", QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return 0;
}
