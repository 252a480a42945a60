// What an instance of every module class holds: the library's callback interface as its base (the
// pointer handed to the library), the library handle, and the kept pointer to its Python object;
// and where its C++ object is deleted, and what becomes of its memory.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "qx/handover.h"
#include "qx/internals.h"
#include "qx/library_handle.h"
#include "qx/python_object.h"
#include "qx/thread_frames.h"

namespace qx {

// The memory of instances destroyed while a library may still call them (their unregistration
// failed): never freed, and left holding a bare callback interface, whose callbacks do nothing.
// Each is known by its callback interface, the address the library holds.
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

    // The binding layer's holder of the C++ object, which the Python object's deallocation
    // destroys. The destruction gives the library objects back, which may wait for the library's
    // callbacks in flight, join the thread delivering them, or be refused there: begun on a thread
    // inside a callback of any of the modules (another instance's hook dropped the last reference,
    // or a collection made there freed the instance), it is handed to a thread of the module's own,
    // as the drop of an instance by its own hook is. The object stays whole until then, for the
    // callbacks in flight and those that come before the give-back: they find the instance being
    // destroyed, its Python object forgotten. Deleted where it is when no thread can be started.
    struct Delete {
        void operator()(Module* p) const noexcept {
            if (internals::thread_state_or_null() && PyGILState_Check() && !internals::interpreter_finalizing() &&
                inside_any_callback()) {
                p->python.forget();
                if (hand_over(nullptr, [p] { delete p; })) return;
            }
            delete p;
        }
    };
    using Holder = std::unique_ptr<Module, Delete>;

    explicit Session(const char* create_name) : api(create_name) {}
    virtual ~Session() = default;

    LibraryHandle<Lib, Spi> api;
    KeptPythonObject python;  // its Python object, once a callback has looked it up

    // The instance's memory (the complete object, `size` bytes), unless a library may still call it.
    // Kept memory is known by the callback interface it holds, wherever that sits in the object.
    static void operator delete(void* p, std::size_t size) {
        KeptMemory& k = kept_memory();
        if (k.any.load()) {
            auto begin = reinterpret_cast<std::uintptr_t>(p);
            std::lock_guard<std::mutex> lock(k.m);
            for (void*& kept : k.kept) {
                auto at = reinterpret_cast<std::uintptr_t>(kept);
                if (at >= begin && at < begin + size) {
                    new (kept) Spi;  // what the library's pointer reaches from now on
                    kept = k.kept.back();
                    k.kept.pop_back();
                    return;
                }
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
