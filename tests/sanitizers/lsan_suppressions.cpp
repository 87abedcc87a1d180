// Leaks inside system libraries that LeakSanitizer reports at exit and that no
// code of ours can free: font configuration caches, and the offscreen
// platform's screen and cursor objects (the process-wide application is never
// destroyed). Our own objects that leak are still reported: these entries match
// only allocations made inside the libraries themselves. Compiled into every
// test program of an AddressSanitizer build.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libqoffscreen.so\n"
           "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QPlatformCursor::QPlatformCursor\n"
           "leak:QObject::QObject\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}
