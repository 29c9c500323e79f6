// The processor's level as the hot loops ask it, against the compiler's own detection of the same
// features in this test program.

#include <gtest/gtest.h>

#include "base/CpuLevel.h"

using namespace kvorlan;

TEST(CpuLevel, AgreesWithTheCompilersDetection) {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    EXPECT_EQ(CpuHasSse42(), __builtin_cpu_supports("sse4.2") != 0);
    EXPECT_EQ(CpuHasX86_64_V3(), __builtin_cpu_supports("x86-64-v3") != 0);
    // x86-64-v3 includes SSE4.2.
    if (CpuHasX86_64_V3()) {
        EXPECT_TRUE(CpuHasSse42());
    }
#else
    EXPECT_FALSE(CpuHasSse42());
    EXPECT_FALSE(CpuHasX86_64_V3());
#endif
}
