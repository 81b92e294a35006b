#pragma once
// Test classes register themselves here; testmain.cpp runs every registered class.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace tmtest
{

struct Entry {
    const char *name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Entry> &registry();

template <typename T> struct Registrar {
    explicit Registrar(const char *name)
    {
        registry().push_back({name, [] { return std::make_unique<T>(); }});
    }
};

} // namespace tmtest

#define TALLYMOOR_TEST(Class) static const tmtest::Registrar<Class> tallymoorRegistrar##Class(#Class);
