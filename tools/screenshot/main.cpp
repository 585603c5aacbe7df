// qvt-screenshot placeholder until the headless harness exists.
#include <cstdio>

int main() {
    std::fprintf(stderr, "qvt-screenshot: not built yet\n");
    return 1;
}
