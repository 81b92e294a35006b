#pragma once
// Functions of a shared library opened at run time, so that no start pays for a library that
// only some commands need.
#include <dlfcn.h>

namespace platform
{

// Points `function` at the library's symbol `name`; false when the library lacks it.
template <typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

} // namespace platform
