#pragma once

// While one exists, every allocation through operator new on the thread that made it throws
// std::bad_alloc, as when the memory has run out: Qt's hash tables and the standard containers
// and functions allocate that way, Qt's strings and lists through malloc, which goes on. A test
// program that uses it links ExhaustedMemory.cpp, which replaces the global operator new.
class ExhaustedMemory {
public:
    ExhaustedMemory();
    ~ExhaustedMemory();
    ExhaustedMemory(const ExhaustedMemory &) = delete;
    ExhaustedMemory &operator=(const ExhaustedMemory &) = delete;
};
