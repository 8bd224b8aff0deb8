// The window tests open OpenGL contexts in this process. The GL and EGL
// drivers keep allocations until the process ends, which the leak checker
// of the sanitizer build would report as this program's; memory errors are
// still caught, and every other test binary keeps the leak check.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {
const bool g_driverAllocationsIgnored = [] {
    __lsan_disable();
    return true;
}();
}  // namespace
#endif
