// The system's own function behind a call a test program catches: the one the caught call
// passes on to, once it has watched or acted.
#pragma once

#include <dlfcn.h>
#include <cstdarg>

template <class Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The arguments of a raw system call: as many as any call takes, read whether it takes them or
// not.
struct SyscallArguments {
  long values[6];
};

inline SyscallArguments ReadSyscallArguments(va_list list) {
  SyscallArguments arguments{};
  for (long& value : arguments.values) value = va_arg(list, long);
  return arguments;
}

inline long NextSyscall(long number, const SyscallArguments& arguments) {
  static const auto call = Next<long(long, ...)>("syscall");
  const long* a = arguments.values;
  return call(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
