#pragma once
// A plain process-wide instance made on first use and kept for the life of the process.
namespace Common {

template <class T>
class Singleton {
public:
    static T& get() {
        static T instance;
        return instance;
    }
};

}  // namespace Common
