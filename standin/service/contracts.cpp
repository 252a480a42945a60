// The contracts and stocks both stand-ins list, with the one price each trades at.
#include "standin/service/contracts.h"

#include <cstdlib>
#include <iterator>

namespace standin {

// Names in Chinese are written as UTF-8 escapes, so the source reads the same under any compiler's
// source character set.
const Commodity kCommodities[] = {
    {"CME", "CL", "\xe5\x8e\x9f\xe6\xb2\xb9", "Crude Oil", 1000, 0.01, 2, "18:00:00", "17:00:00"},  // crude oil
    {"CME", "GC", "\xe9\xbb\x84\xe9\x87\x91", "Gold", 100, 0.1, 1, "18:00:00", "17:00:00"},        // gold
    {"SGX", "CN", "\xe5\xaf\x8c\xe6\x97\xb6\xe4\xb8\xad\xe5\x9b\xbd\x41\x35\x30", "FTSE China A50", 1, 2.5, 1,
     "09:00:00", "16:35:00"},  // FTSE China A50
};
// Ties the table's length to the count the header declares, so a row added here without raising
// kCommodityCount stops the build.
static_assert(std::size(kCommodities) == kCommodityCount, "kCommodityCount");

// Each contract points into kCommodities by position, so reordering that table changes which
// commodity, exchange, tick and multiplier a contract gets.
const Contract kContracts[] = {
    {&kCommodities[0], "2601", 70.25, 6000, 2.5, "2025-12-19"},
    {&kCommodities[0], "2602", 70.05, 6000, 2.5, "2026-01-20"},
    {&kCommodities[1], "2602", 2650.5, 11000, 2.5, "2026-02-25"},
    {&kCommodities[2], "2601", 13500, 1200, 1.5, "2026-01-29"},
};
static_assert(std::size(kContracts) == kContractCount, "kContractCount");

// The commodity number followed by the month: "CL" and "2601" give "CL2601".
std::string code_of(const Contract& c) {
    return std::string(c.commodity->no) + c.month;
}

// Returns the first match in table order; an empty exchange matches any, so "CL2601" with "SGX"
// finds nothing while with "" it finds the CME contract.
const Contract* find_contract(const std::string& code, const std::string& exchange) {
    for (const Contract& c : kContracts)
        if (code_of(c) == code && (exchange.empty() || exchange == c.commodity->exchange)) return &c;
    return nullptr;
}

const Instrument kInstruments[] = {
    // Tencent, HSBC, Alibaba
    {"SEHK", "00700", "\xe8\x85\xbe\xe8\xae\xaf\xe6\x8e\xa7\xe8\x82\xa1", "TENCENT", 380.0, 100},
    {"SEHK", "00005", "\xe6\xb1\x87\xe4\xb8\xb0\xe6\x8e\xa7\xe8\x82\xa1", "HSBC HOLDINGS", 65.0, 400},
    {"SEHK", "09988", "\xe9\x98\xbf\xe9\x87\x8c\xe5\xb7\xb4\xe5\xb7\xb4", "BABA", 80.0, 100},
};
static_assert(std::size(kInstruments) == kInstrumentCount, "kInstrumentCount");

const Instrument* find_instrument(const std::string& code, const std::string& exchange) {
    for (const Instrument& i : kInstruments)
        if (code == i.code && (exchange.empty() || exchange == i.exchange)) return &i;
    return nullptr;
}

const TickRow kTicks[] = {
    {"0.01", "0.001", "3"}, {"0.25", "0.005", "3"}, {"0.50", "0.010", "2"}, {"10.00", "0.020", "2"},
    {"20.00", "0.050", "2"}, {"100.00", "0.100", "1"}, {"200.00", "0.200", "1"}, {"500.00", "0.500", "1"},
    {"1000.00", "1.000", "0"}, {"2000.00", "2.000", "0"}, {"5000.00", "5.000", "0"},
};
static_assert(std::size(kTicks) == kTickRowCount, "kTickRowCount");
const char* const kTickCode = "HKA";

double tick_for(double price) {
    double tick = 0.001;
    for (const TickRow& r : kTicks)
        if (price >= std::atof(r.from)) tick = std::atof(r.tick);
    return tick;
}

// Futures are tried first, with the commodity's fixed step; a stock gets the step its unchanging
// price falls in, so "00700" is quoted as SEHK, 380.0, 0.2.
bool find_quoted(const std::string& code, const std::string& exchange, Quoted& out) {
    if (const Contract* c = find_contract(code, exchange)) {
        out = {c->commodity->exchange, c->price, c->commodity->tick};
        return true;
    }
    const Instrument* i = find_instrument(code, exchange);
    if (!i) return false;
    out = {i->exchange, i->price, tick_for(i->price)};
    return true;
}

}  // namespace standin
