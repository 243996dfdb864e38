// Holds a named event, an object of another kind than the program's named section, so that a
// program started meanwhile cannot create its instance block under that name. Prints "held"
// once the name is taken and keeps it until the process is ended.
//   nameholder <name>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::puts("usage: nameholder <name>");
        return 2;
    }
    const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, argv[1]);
    if (event == nullptr) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    WaitForSingleObject(event, INFINITE);  // never set: held until the process ends
    CloseHandle(event);
    return 0;
}
