// How a library object's answers are queued: each callback with its own copies of the records,
// built under the lock of what they report and posted in order once it is given back (an answer
// delivered on the requesting thread may make the next request from inside its callback).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "standin/service/rules.h"

namespace standin {

// Answers for callback interface `Spi`, in the order they go out.
template <class Spi>
using Outbox = std::vector<std::function<void(Spi*)>>;

// Queues one callback: an error record alone, or a record (null: none) and an error record.
template <class Spi, class E>
void add(Outbox<Spi>& out, void (Spi::*callback)(E*, int, bool), const E& err, int reqid, bool last) {
    out.push_back([callback, e = err, reqid, last](Spi* s) mutable { (s->*callback)(&e, reqid, last); });
}

template <class Spi, class R, class E>
void add(Outbox<Spi>& out, void (Spi::*callback)(R*, E*, int, bool), const R* rec, const E& err, int reqid,
         bool last) {
    std::shared_ptr<R> copy = rec ? std::make_shared<R>(*rec) : nullptr;
    out.push_back([callback, copy, e = err, reqid, last](Spi* s) mutable {
        (s->*callback)(copy.get(), &e, reqid, last);
    });
}

// Queues a query's answer: one callback per row, the last flag on the final one; no rows: one
// callback with a null record and the last flag.
template <class Spi, class R, class E>
void add_rows(Outbox<Spi>& out, void (Spi::*callback)(R*, E*, int, bool), const std::vector<R>& rows, int reqid) {
    E ok = error_record<E>();
    if (rows.empty()) {
        add(out, callback, static_cast<const R*>(nullptr), ok, reqid, true);
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) add(out, callback, &rows[i], ok, reqid, i + 1 == rows.size());
}

}  // namespace standin
