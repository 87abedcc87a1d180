// A shared library that is not a widget plug-in: it has no entry point.
extern "C" __attribute__((visibility("default"))) int SampleNotAWidget() { return 1; }
