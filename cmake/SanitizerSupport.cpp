// Linked into every program of the sanitizer build.

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

/// Mesa keeps allocations in its driver's globals. Were the driver unloaded, they would look like leaks.
int dlclose(void* /*library*/) {
    return 0;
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
