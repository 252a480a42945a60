// What a trading service lists besides its contracts: exchanges and currencies, and the notes of
// its version.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct Exchange {
    const char* no;
    const char* name;  // Chinese name
    const char* name_en;
    const char* settle;  // settlement type
    const char* summer_begin;  // empty: no daylight saving
    const char* winter_begin;
};

// A currency the currency query lists.
struct Currency {
    const char* no;
    int is_base;
    double rate;  // in the base currency
    const char* name;  // Chinese name
    const char* name_en;
};

// A trading service's reference data.
struct Listing {
    std::vector<Exchange> exchanges;
    std::vector<Currency> currencies;  // the base currency, the account's, first
    const char* notes;  // the version's notes in Chinese
    const char* notes_en;

    const Currency& currency() const { return currencies.front(); }
    // The exchange numbered `no`, else the first.
    const Exchange& exchange(const std::string& no) const {
        for (const Exchange& e : exchanges)
            if (no == e.no) return e;
        return exchanges.front();
    }
};

}  // namespace standin
