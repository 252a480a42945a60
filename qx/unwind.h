// Marks a function that catches the forced unwind with which a thread is ended (abi::__forced_unwind).
#pragma once

// The forced unwind has no exception object, so its catch clause binds a null reference by design;
// UndefinedBehaviorSanitizer's null check would report every such catch.
#if defined(__GNUC__) || defined(__clang__)
#define QX_FORCED_UNWIND_CATCH __attribute__((no_sanitize("null")))
#else
#define QX_FORCED_UNWIND_CATCH
#endif
