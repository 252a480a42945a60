// The layout checks of the libraries' records, shared by the trading and market-data headers: the
// libraries read and write the records by byte offset, so a record, field or field type of the
// wrong size, or a field out of place, must fail the build.
#pragma once

#include <cstddef>

// The size of a type: a record, one of its fields (Record::field) or a field type.
#define QX_LAYOUT_SIZE(T, size) static_assert(sizeof(T) == (size), #T " is the wrong size")
// The byte offset of a record's field.
#define QX_LAYOUT_AT(T, field, off) static_assert(offsetof(T, field) == (off), #T "::" #field " is at the wrong offset")
