// The module's memory allocator: a free list for each power-of-two block
// size, blocks taken from the free memory after the module's data and stack
// (the linker's __heap_base) and never given back, only used again. The game keeps a few short strings and small tables alive at
// a time, so this wastes little and is a fraction of a general allocator's
// code.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Before each block's usable memory: its size class and, while the block is
// free, the next free block of its class. Sixteen bytes keep the memory
// handed out aligned as malloc must.
struct Header {
    std::uint32_t sizeClass;  // the block is 1 << sizeClass bytes, header included
    Header *next;
};
constexpr std::size_t HeaderSize = 16;
static_assert(sizeof(Header) <= HeaderSize);
constexpr int SmallestClass = 5;  // 32-byte blocks: 16 usable
constexpr int LargestClass = 30;

Header *freeBlocks[LargestClass + 1];

extern "C" unsigned char __heap_base;
constexpr std::size_t PageSize = 65536;  // WebAssembly's memory grows by pages

// `size` bytes more at the heap's end, or null when the memory cannot grow.
void *moreMemory(std::size_t size)
{
    static std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(&__heap_base) + HeaderSize - 1) & ~(HeaderSize - 1);
    const std::size_t limit = __builtin_wasm_memory_size(0) * PageSize;
    if (size > SIZE_MAX - end)
        return nullptr;
    if (end + size > limit
        && __builtin_wasm_memory_grow(0, (end + size - limit + PageSize - 1) / PageSize) == SIZE_MAX)
        return nullptr;
    void *memory = reinterpret_cast<void *>(end);
    end += size;
    return memory;
}

int sizeClassFor(std::size_t size)
{
    int sizeClass = SmallestClass;
    while (sizeClass <= LargestClass && (std::size_t(1) << sizeClass) - HeaderSize < size)
        ++sizeClass;
    return sizeClass;
}

void *usable(Header *block)
{
    return reinterpret_cast<char *>(block) + HeaderSize;
}

Header *headerOf(void *memory)
{
    return reinterpret_cast<Header *>(static_cast<char *>(memory) - HeaderSize);
}

std::size_t capacity(Header *block)
{
    return (std::size_t(1) << block->sizeClass) - HeaderSize;
}
}  // namespace

extern "C" {
void *malloc(std::size_t size)
{
    const int sizeClass = sizeClassFor(size);
    if (sizeClass > LargestClass)
        return nullptr;
    Header *block = freeBlocks[sizeClass];
    if (block) {
        freeBlocks[sizeClass] = block->next;
    } else {
        block = static_cast<Header *>(moreMemory(std::size_t(1) << sizeClass));
        if (!block)
            return nullptr;
    }
    block->sizeClass = static_cast<std::uint32_t>(sizeClass);
    return usable(block);
}

void free(void *memory)
{
    if (!memory)
        return;
    Header *block = headerOf(memory);
    block->next = freeBlocks[block->sizeClass];
    freeBlocks[block->sizeClass] = block;
}

void *calloc(std::size_t count, std::size_t size)
{
    if (size && count > SIZE_MAX / size)
        return nullptr;
    void *memory = malloc(count * size);
    if (memory)
        std::memset(memory, 0, count * size);
    return memory;
}

void *realloc(void *memory, std::size_t size)
{
    if (!memory)
        return malloc(size);
    Header *block = headerOf(memory);
    if (size <= capacity(block))
        return memory;
    void *moved = malloc(size);
    if (moved) {
        std::memcpy(moved, memory, capacity(block));
        free(memory);
    }
    return moved;
}
}
