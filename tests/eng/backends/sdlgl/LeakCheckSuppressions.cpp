// Read by the sanitizers of sanitizer builds at start-up.
#if defined(__SANITIZE_ADDRESS__)
/// D-Bus, which SDL opens for the screen saver and input methods, keeps a read buffer until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

/// The GL driver is loaded and unloaded with each window; the runtime's record of its dynamic thread-local
/// storage then goes stale, and the leak checker crashes at exit reading it. Static thread-local storage, where
/// the game keeps its own, is still scanned.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
