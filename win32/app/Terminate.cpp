// What ends the program when an exception escapes everything (the core
// catches those it expects, so this is a fault). The C++ library's own
// handler writes the exception's demangled type to the standard error, which
// a program of the Windows subsystem does not have; it would bring the
// library's whole demangler and the formatted printing it uses, about a fifth
// of the program. Defined here, it replaces the library's: the program ends
// at once, as the library's handler ends it after its message.
#include <cstdlib>

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx
