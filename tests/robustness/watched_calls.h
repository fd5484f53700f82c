// Calls on the file system that a robustness test watches, as another program would act between
// them (the calls are caught in shifts_test.cpp, once for the whole test program). Each watch is
// called with the name in question until it answers true, and then no more.
#pragma once

#include <functional>

// Just before a file is moved, linked or reserved under a name.
extern std::function<bool(const char* name)> beforeMove;
// Just after a file has left a name (moved away, or its old link removed).
extern std::function<bool(const char* name)> afterLeaving;
