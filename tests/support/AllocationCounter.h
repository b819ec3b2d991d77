#pragma once
// Counts heap allocations made through operator new, for tests that a steady frame allocates
// nothing. A test program that calls HeapAllocations() links the replaced global operator new
// and delete (AllocationCounter.cpp), which count every allocation and forward to malloc / free.

#include <cstddef>

namespace testing_support {

// Allocations made through operator new since the program started.
std::size_t HeapAllocations();

} // namespace testing_support
