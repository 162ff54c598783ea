// Read by the leak checker of sanitizer builds at start-up.
#if defined(__SANITIZE_ADDRESS__)
/// D-Bus, which SDL opens for the screen saver and input methods, keeps a read buffer until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif
