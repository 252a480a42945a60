// What an instance of every module class holds: the library's callback interface as its base, at
// the start of the object (the pointer handed to the library), the library handle, and the kept
// pointer to its Python object.
#pragma once

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "qx/library_handle.h"
#include "qx/python_object.h"

namespace qx {

// The memory of instances destroyed while a library may still call them (their unregistration
// failed): never freed, and left holding a bare callback interface, whose callbacks do nothing.
struct KeptMemory {
    std::mutex m;
    std::vector<void*> kept;
    std::atomic<bool> any{false};
};

inline KeptMemory& kept_memory() {
    static KeptMemory* k = new KeptMemory;  // never destroyed: library threads may outlive it
    return *k;
}

// `Module` is the module class itself (FutureApi), which the callback expansions call `Self`;
// `Spi` the library's callback interface, `LibT` its library class, `ErrorRecordT` the error record
// its callbacks carry. The module class and its trampoline class each give back the library objects
// in their own destructor (give_back_all), before any part of the instance is gone (a callback in
// flight may still call into it meanwhile).
template <class Module, class Spi, class LibT, class ErrorRecordT>
class Session : public Spi {
public:
    using Self = Module;
    using Lib = LibT;
    using ErrorRecord = ErrorRecordT;

    explicit Session(const char* create_name) : api(create_name) {}
    virtual ~Session() = default;

    LibraryHandle<Lib, Spi> api;
    KeptPythonObject python;  // its Python object, once a callback has looked it up

    // The instance's memory, unless a library may still call it.
    static void operator delete(void* p) {
        KeptMemory& k = kept_memory();
        if (k.any.load()) {
            std::lock_guard<std::mutex> lock(k.m);
            for (void*& kept : k.kept)
                if (kept == p) {
                    kept = nullptr;
                    new (p) Spi;  // what the library's pointer reaches from now on
                    return;
                }
        }
        ::operator delete(p);
    }

protected:
    void give_back_all() noexcept {
        if (api.detach_all()) return;
        KeptMemory& k = kept_memory();
        std::lock_guard<std::mutex> lock(k.m);
        try {
            k.kept.push_back(static_cast<Spi*>(this));
            k.any.store(true);
        } catch (...) {
            // No memory to remember it: the instance is freed as usual.
        }
    }
};

}  // namespace qx
