#include <cstdio>

int main() {
    std::puts("Moon Journey");
    return 0;
}
