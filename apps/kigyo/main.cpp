// Placeholder entry until the frame loop lands.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--can-open-window") == 0) return 1;
    std::puts("kigyo " KIGYO_VERSION);
    return 0;
}
