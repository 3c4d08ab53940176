#include "tests/support/ExhaustedMemory.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool exhausted = false;

void *allocate(std::size_t size)
{
    if (exhausted)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

ExhaustedMemory::ExhaustedMemory()
{
    exhausted = true;
}

ExhaustedMemory::~ExhaustedMemory()
{
    exhausted = false;
}

// Every plain form, so that what one form takes another form gives back (the sanitizer's own
// forms would otherwise see malloc's memory freed by delete).
void *operator new(std::size_t size)
{
    return allocate(size);
}

void *operator new[](std::size_t size)
{
    return allocate(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return operator new(size, std::nothrow);
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
