// Linked into every program of the sanitizer build.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

/// Mesa keeps allocations in its driver's globals. Were the driver unloaded, they would look like leaks.
int dlclose(void* /*library*/) {
    return 0;
}

/// The runtime's guess at where a block of dynamic thread-local storage begins misfires on some layouts of
/// this C library and hands the leak checker a range of garbage, which crashes it at exit. Dynamic TLS is
/// then not scanned for pointers; static TLS, stacks and globals still are.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
const char* __lsan_default_options() {
    return "print_suppressions=0";
}
const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
}
// NOLINTEND(bugprone-reserved-identifier)
