#pragma once
// The widget a test goes on with. A missing one fails that test alone: gtest catches the
// throw and moves on, where a null dereference would crash the whole test program and
// hide every later result.

#include "platform/runtime.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace sky::test {

template <class T> T& must(T* p, const std::string& what)
{
    if (!p) throw std::runtime_error(what + " is missing");
    return *p;
}

// The first live widget of a kind.
template <class T> T& the(Runtime& rt) { return must(rt.first<T>(), typeid(T).name()); }

} // namespace sky::test
