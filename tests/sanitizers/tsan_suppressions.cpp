// ThreadSanitizer entries for Qt's own libraries, which are not built with the
// sanitizer. Qt's global thread pool (image scaling) hands its tasks and lists
// between threads through Qt's own futex-based locks, which the sanitizer
// cannot see, so the allocations and frees that Qt makes on either side look
// like races. "called_from_lib" ignores only the memory accesses of calls that
// Qt's code makes itself (malloc, free, realloc, memcpy ...); locks taken by
// Qt still order threads, and every access our code makes, also to memory
// that Qt allocated, is still checked. Compiled into every test program of a
// ThreadSanitizer build.

extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt5Core.so\n"
           "called_from_lib:libQt5Gui.so\n";
}
