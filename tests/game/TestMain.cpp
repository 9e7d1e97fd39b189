// The one main of the core's tests: doctest's, which runs the test cases of
// every file linked in (--source-file=*/tst_<Name>.cpp picks one file's).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
