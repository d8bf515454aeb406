if(VIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The environment of every test program and fuzz replay. Leaks are reported and fail the
# program, except the outside libraries' own ones that tests/support/lsan.supp names.
# intercept_tls_get_addr=0: gcc 12's sanitizer misreads the dynamic thread-local blocks of
# the libraries loaded at run time (the Firebird client and the engine's plugins) under
# glibc 2.36, and its leak check then crashes at exit ("Tracer caught signal 11").
set(VIX_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1")

# The window tests (tests/shell) also fill freed memory: Qt is not built with the sanitizers,
# so its read of an object the program freed (an item of a list deleted while Qt handled a
# click on it) goes unreported and may even work; with the fill it meets these bytes and ends
# the program every time. tests/shell/CMakeLists.txt adds them to the ASAN_OPTIONS above.
set(VIX_WINDOW_ASAN_OPTIONS "max_free_fill_size=4096:free_fill_byte=190")
