// What an instance of every module class holds: the library's callback interface as its base, at
// the start of the object (the pointer handed to the library), the library handle, and the kept
// pointer to its Python object.
#pragma once

#include "qx/library_handle.h"

namespace qx {

// `Module` is the module class itself (FutureApi), which the callback expansions call `Self`;
// `Spi` the library's callback interface, `LibT` its library class, `ErrorRecordT` the error record
// its callbacks carry. The module class and its trampoline class each give back the library objects
// in their own destructor, before any part of the instance is gone (a callback in flight may still
// call into it meanwhile).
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
};

}  // namespace qx
