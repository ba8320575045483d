// A library preloaded into the sanitizer build's tests: dlclose does nothing, so a driver that
// unloads itself before the program ends (Mesa's swrast_dri.so) is still there when LeakSanitizer
// names where its allocations came from, and tools/lsan-mesa.supp can suppress them by library.
// Built without the sanitizers, since it is also preloaded into the helpers the tests start.
extern "C" int dlclose(void*) { return 0; }
