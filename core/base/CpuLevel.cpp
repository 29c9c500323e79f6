#include "base/CpuLevel.h"

#if defined(__x86_64__) && defined(__GNUC__)
#if __has_include(<sys/platform/x86.h>)
// The C library's dynamic loader asked the processor at start and keeps the answers, with the
// features the system enables (the AVX registers saved on a switch) marked active: reading them
// costs no CPUID, which a virtual machine traps, some 5 us each.
#include <sys/platform/x86.h>
#define KVORLAN_LOADER_CPU_FEATURES 1
#else
#include <cpuid.h>
#endif

#include <cstdint>
#endif

namespace kvorlan {

#if defined(__x86_64__) && defined(__GNUC__) && defined(KVORLAN_LOADER_CPU_FEATURES)

bool CpuHasSse42() {
    static const bool has = CPU_FEATURE_ACTIVE(SSE4_2);
    return has;
}

bool CpuHasX86_64_V3() {
    static const bool has = CPU_FEATURE_ACTIVE(SSE3) && CPU_FEATURE_ACTIVE(SSSE3) && CPU_FEATURE_ACTIVE(CMPXCHG16B) &&
                            CPU_FEATURE_ACTIVE(SSE4_1) && CPU_FEATURE_ACTIVE(SSE4_2) && CPU_FEATURE_ACTIVE(POPCNT) &&
                            CPU_FEATURE_ACTIVE(LAHF64_SAHF64) && CPU_FEATURE_ACTIVE(AVX) && CPU_FEATURE_ACTIVE(AVX2) &&
                            CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(FMA) &&
                            CPU_FEATURE_ACTIVE(F16C) && CPU_FEATURE_ACTIVE(LZCNT) && CPU_FEATURE_ACTIVE(MOVBE);
    return has;
}

#elif defined(__x86_64__) && defined(__GNUC__)

namespace {

// The registers of CPUID `leaf` (sub-leaf 0); all zero for a leaf beyond the processor's highest.
struct TCpuid {
    unsigned a = 0, b = 0, c = 0, d = 0;
};

TCpuid Cpuid(unsigned leaf) {
    TCpuid r;
    if (__get_cpuid_count(leaf, 0, &r.a, &r.b, &r.c, &r.d) == 0) return {};
    return r;
}

bool All(unsigned reg, unsigned bits) { return (reg & bits) == bits; }

// The state components the system saves on a switch (XCR0); only to be read when OSXSAVE is set.
std::uint64_t EnabledState() {
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (std::uint64_t{hi} << 32) | lo;
}

bool DetectV3() {
    const TCpuid one = Cpuid(1);
    const TCpuid seven = Cpuid(7);
    const TCpuid ext = Cpuid(0x80000001u);
    const bool v2 = All(one.c, bit_SSE3 | bit_SSSE3 | bit_CMPXCHG16B | bit_SSE4_1 | bit_SSE4_2 | bit_POPCNT) &&
                    All(ext.c, bit_LAHF_LM);
    const bool v3 = All(one.c, bit_FMA | bit_MOVBE | bit_OSXSAVE | bit_AVX | bit_F16C) &&
                    All(seven.b, bit_BMI | bit_AVX2 | bit_BMI2) && All(ext.c, bit_ABM);  // ABM: LZCNT
    // The AVX registers are usable only when the system saves them: SSE and AVX state in XCR0.
    return v2 && v3 && (EnabledState() & 0x6) == 0x6;
}

}  // namespace

bool CpuHasSse42() {
    static const bool has = All(Cpuid(1).c, bit_SSE4_2);
    return has;
}

bool CpuHasX86_64_V3() {
    static const bool has = DetectV3();
    return has;
}

#else

bool CpuHasSse42() { return false; }
bool CpuHasX86_64_V3() { return false; }

#endif

}  // namespace kvorlan
