#pragma once
// The test binary that links AllocationCount.cpp allocates through it: every
// form of operator new is replaced once there, so a test can show that a hot
// path allocates nothing once it is warm, and an audit can mark fresh blocks.

#include <cstddef>

namespace testsupport {

// Allocations through operator new since the process started.
long allocationCount();

// Called with each new block and its usable size; null for none. One hook
// for the whole binary: the replacement operators are one too.
using AllocationHook = void (*)(void* block, std::size_t usableBytes);
void setAllocationHook(AllocationHook hook);

}  // namespace testsupport
