// The layout check of the libraries' records, shared by the trading and market-data headers: the
// libraries read and write the records by byte offset, so a field out of place must fail the build.
#pragma once

#include <cstddef>

#define QX_LAYOUT_AT(T, field, off) static_assert(offsetof(T, field) == (off), #T "::" #field " is at the wrong offset")
