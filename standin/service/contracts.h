// What the trading and market-data stand-ins both list, so that market data quotes what the trading
// service trades, around the price it trades at: futures on CME and SGX, stocks on SEHK. Compiled
// into each library (contracts.cpp), neither calling the other.
#pragma once

#include <cstddef>
#include <string>

namespace standin {

// ---- futures ----------------------------------------------------------------------------------

struct Commodity {
    const char* exchange;
    const char* no;
    const char* name;  // Chinese name
    const char* name_en;
    double multiplier;  // money per point and lot
    double tick;
    int decimals;
    const char* open;   // one trading stage
    const char* close;
};

struct Contract {
    const Commodity* commodity;
    const char* month;   // contract number within the commodity
    double price;        // the fixed price the contract trades at
    double margin;       // per lot
    double fee;          // per lot
    const char* last_trade_day;
};

constexpr std::size_t kCommodityCount = 3, kContractCount = 4;
extern const Commodity kCommodities[kCommodityCount];
extern const Contract kContracts[kContractCount];

std::string code_of(const Contract& c);
// A contract by its code ("CL2601"); the exchange, when given, must be the contract's.
const Contract* find_contract(const std::string& code, const std::string& exchange);

// ---- stocks -----------------------------------------------------------------------------------

struct Instrument {
    const char* exchange;
    const char* code;
    const char* name;
    const char* name_en;
    double price;  // every order is measured against this price, which never moves
    int lot;
};

constexpr std::size_t kInstrumentCount = 3;
extern const Instrument kInstruments[kInstrumentCount];
// A stock by its code ("00700"); the exchange, when given, must be the stock's.
const Instrument* find_instrument(const std::string& code, const std::string& exchange);

// The price-tick table: from each price on, the step between prices and its decimals.
struct TickRow {
    const char* from;
    const char* tick;
    const char* decimals;
};

constexpr std::size_t kTickRowCount = 11;
extern const TickRow kTicks[kTickRowCount];
extern const char* const kTickCode;
double tick_for(double price);

// ---- either -----------------------------------------------------------------------------------

// How market data quotes a code: its exchange, the price it trades at and its price step.
struct Quoted {
    std::string exchange;
    double price = 0;
    double tick = 0;
};

// The futures contract or stock `code` (on `exchange`, when given); false for any other code.
bool find_quoted(const std::string& code, const std::string& exchange, Quoted& out);

}  // namespace standin
