// The sanitizer runtime options the test suites and the screenshot tool start from; each returns them
// (with its own additions) from its __asan_default_options.
#pragma once

// Leaks are errors (the GL driver stays loaded until exit, see Window).
// intercept_tls_get_addr=0: this toolchain's runtime guesses the size of each dynamic thread-local block
// (that of a library loaded later, such as the GL driver's LLVM) from the 16 bytes in front of it. When
// the block starts 16 bytes into a page, those bytes are the allocator's own chunk header, the guess is a
// range at a small address, and the exit leak check dies scanning it ("Tracer caught signal 11"); where
// the block lands varies with the other threads' allocations. The blocks are still scanned without the
// interception: each thread's block vector is reached from its static TLS, and the blocks from it.
#define QVT_SANITIZER_OPTIONS "detect_leaks=1:intercept_tls_get_addr=0"
