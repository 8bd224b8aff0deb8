#pragma once
// Counts the allocations of the test binary that links AllocationCount.cpp,
// so a test can show that a hot path allocates nothing once it is warm.

namespace testsupport {

// Allocations through operator new since the process started.
long allocationCount();

}  // namespace testsupport
