#pragma once
// What the processor offers beyond the plain x86-64 the programs are compiled for, read the first
// time a hot loop wants to know from what the C library's loader found at start (CPUID itself
// where the C library does not tell). The compiler's own detection (__builtin_cpu_supports) links
// a start-up routine into the program that asks the processor a dozen questions again in every
// process, a query's included, where a virtual machine traps each one.

namespace kvorlan {

// SSE4.2, whose CRC-32C instruction the checksums use.
bool CpuHasSse42();

// Every feature of the x86-64-v3 level (AVX2, BMI1/2, FMA, F16C, LZCNT, MOVBE and the x86-64-v2
// ones), with the AVX registers enabled by the system; false on processors other than x86-64.
bool CpuHasX86_64_V3();

}  // namespace kvorlan
