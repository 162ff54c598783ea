// The address sanitizer's defaults for the libFuzzer programs (a run's own ASAN_OPTIONS still win over them).
//
// The sanitizer records the call stack of every allocation and release, thirty frames deep, to print beside a
// report; a fuzz input makes thousands of short-lived allocations, and taking and storing those stacks was a
// tenth to a sixth of an input's time. Two frames are kept: the allocator's and its caller's. Fewer would be
// no cheaper and would lose the leak reports: with fewer than two frames the leak checker drops every leak
// silently, in the per-input check and at exit alike. Every overflow, use after release, double release and
// leak still stops the run, with the faulting access's whole stack; the whole stacks of where the memory was
// allocated and released come from running the kept input again with ASAN_OPTIONS=malloc_context_size=30,
// or from the sanitizer tree's corpus replay, which keeps its defaults.

extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=2";
}
