#include <cstdio>

int main() {
    std::puts("Brevanto: the platform layer is being built; the main window does not exist yet.");
    return 0;
}
