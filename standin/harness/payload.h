// What a test hands the control interface to fire as a callback's arguments.
#pragma once

#include <vector>

namespace standin {

// Record bytes (or none, for a null pointer), error bytes (or none), the request id and the last
// flag. The int and two-bool callbacks take reqid and last.
struct Payload {
    std::vector<char> rec;
    bool rec_null = true;
    std::vector<char> err;
    bool err_null = true;
    int reqid = 0;
    bool last = false;

    // The bytes as a record of type R, zero-padded to its size; null when the test gave none.
    template <class R>
    R* record() {
        return as<R>(rec, rec_null);
    }
    template <class R>
    R* error() {
        return as<R>(err, err_null);
    }

private:
    template <class R>
    static R* as(std::vector<char>& bytes, bool null) {
        if (null) return nullptr;
        if (bytes.size() < sizeof(R)) bytes.resize(sizeof(R), 0);
        return reinterpret_cast<R*>(bytes.data());
    }
};

}  // namespace standin
