// For ThreadSanitizer builds (the tsan preset); unused otherwise. libpulse is
// not built with the sanitizer, so the locks and wake-ups it uses among its
// own threads are invisible to it and the library's internals look racy.
// Reports that run through the library are set aside; races in our own code
// have our frames on both sides and are still reported.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libpulse.so.0\n"
           "called_from_lib:libpulsecommon-*.so\n"
           "race:libpulse.so.0\n"
           "race:libpulsecommon-*.so\n";
}
