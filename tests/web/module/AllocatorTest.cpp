// The web module's allocator, run under node: blocks aligned and apart, their
// contents kept, freed blocks used again, calloc zeroed, realloc keeping the
// contents, requests too large refused with null. Prints PASS or the first
// failure, and exits non-zero on a failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
int failures = 0;

void check(bool condition, const char *what)
{
    if (!condition && failures++ == 0)
        std::printf("FAIL: %s\n", what);
}

unsigned char pattern(std::size_t block, std::size_t byte)
{
    return static_cast<unsigned char>(block * 31 + byte * 7 + 1);
}
}  // namespace

int main()
{
    // Sizes around every block size from the smallest to 64 KiB.
    std::vector<std::size_t> sizes;
    for (std::size_t size = 1; size <= 65536; size *= 2)
        for (const std::size_t each : {size - 1, size, size + 1})
            sizes.push_back(each);
    sizes.push_back(0);

    std::vector<unsigned char *> blocks;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        auto *block = static_cast<unsigned char *>(std::malloc(sizes[i]));
        check(block != nullptr, "malloc gives memory");
        check(reinterpret_cast<std::uintptr_t>(block) % 16 == 0, "memory aligned to 16 bytes");
        for (std::size_t byte = 0; byte < sizes[i]; ++byte)
            block[byte] = pattern(i, byte);
        blocks.push_back(block);
    }
    // Written one after another, every block still holds its own bytes: no two overlap.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        for (std::size_t byte = 0; byte < sizes[i]; ++byte)
            if (blocks[i][byte] != pattern(i, byte)) {
                check(false, "a block keeps its contents while others are written");
                break;
            }

    // A freed block is used again for a request of its size.
    void *first = std::malloc(100);
    std::free(first);
    check(std::malloc(100) == first, "a freed block is used again");
    std::free(nullptr);

    // calloc zeroes, also memory used before.
    auto *dirty = static_cast<unsigned char *>(std::malloc(200));
    std::memset(dirty, 0xAB, 200);
    std::free(dirty);
    auto *zeroed = static_cast<unsigned char *>(std::calloc(50, 4));
    bool allZero = zeroed != nullptr;
    for (int i = 0; allZero && i < 200; ++i)
        allZero = zeroed[i] == 0;
    check(allZero, "calloc's memory is zeroed");
    check(std::calloc(SIZE_MAX / 2, 4) == nullptr, "calloc refuses a count times size that overflows");

    // realloc keeps the contents while it grows.
    auto *grown = static_cast<unsigned char *>(std::malloc(10));
    for (int i = 0; i < 10; ++i)
        grown[i] = static_cast<unsigned char>(i + 1);
    for (std::size_t size = 20; size <= 5000; size *= 3) {
        grown = static_cast<unsigned char *>(std::realloc(grown, size));
        check(grown != nullptr, "realloc gives memory");
        bool kept = true;
        for (int i = 0; i < 10; ++i)
            kept = kept && grown[i] == i + 1;
        check(kept, "realloc keeps the contents");
    }

    // Too large for the memory: null, and the allocator still works.
    check(std::malloc(SIZE_MAX - 8) == nullptr, "a request larger than the address space is refused");
    check(std::malloc(std::size_t(1) << 31) == nullptr, "a request larger than the memory can grow is refused");
    check(std::malloc(64) != nullptr, "memory after a refused request");

    if (failures)
        return 1;
    std::printf("PASS\n");
    return 0;
}
