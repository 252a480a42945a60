// Stand-in for the futures half of the trading library: orders, fills, holdings, money and every
// query, answered like a small trading service. Each contract trades at one fixed price: a limit
// order that reaches it, or a market order, fills at once at that price; any other order stays
// open until it is modified into the price or cancelled. Nothing else is matched.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qx/td/QXFutureApi.h"
#include "standin/contracts.h"
#include "standin/fields.h"
#include "standin/settings.h"
#include "standin/td_future.h"

namespace standin {

using namespace Quexlink;

namespace {

// ---- what the service lists ------------------------------------------------------------------
// (The contracts themselves are in contracts.h: market data quotes them too.) Names in Chinese are written as UTF-8 escapes, so the source reads the same under any compiler's
// source character set.

struct Exchange {
    // Each exchange row feeds the exchange, exchange-time and commodity-time answers; the two
    // season texts are copied as given, and an empty summer_begin turns the commodity-time Summer
    // flag to "0".
    const char* no;
    const char* name;     // Chinese name
    const char* name_en;
    const char* summer_begin;  // empty: no daylight saving
    const char* winter_begin;
};

// The exchange and exchange-time queries list the exchanges in this order, and the first entry is
// also what exchange_of() falls back to.
const Exchange kExchanges[] = {
    // Chicago Mercantile Exchange
    {"CME", "\xe8\x8a\x9d\xe5\x8a\xa0\xe5\x93\xa5\xe5\x95\x86\xe4\xb8\x9a\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80",
     "Chicago Mercantile Exchange", "2026-03-08", "2026-11-01"},
    // Singapore Exchange
    {"SGX", "\xe6\x96\xb0\xe5\x8a\xa0\xe5\x9d\xa1\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80", "Singapore Exchange", "",
     ""},
};

// Matches the commodity's exchange code as exact text; a code missing from kExchanges yields the
// first entry instead of failing, so callers always get a name to write.
const Exchange& exchange_of(const Commodity& c) {
    for (const Exchange& e : kExchanges)
        if (std::strcmp(e.no, c.exchange) == 0) return e;
    return kExchanges[0];
}

// One calendar spread: buy the near crude-oil month, sell the next.
struct Leg {
    const Contract* contract;
    const char* direct;  // "1" buy, "2" sell
};
// Both strategy answers write these two texts, and ReqQryStrategyDetail filters its request on
// kSpreadCommodity.
const char* const kSpreadCommodity = "CLS";
const char* const kSpreadContract = "2601-2602";
// The near leg is kContracts[0] and the far leg kContracts[1], so the spread follows the order
// contracts.h lists them in; both strategy answers price it as near minus far.
const Leg kSpreadLegs[] = {{&kContracts[0], "1"}, {&kContracts[1], "2"}};

// Index 0 is the base currency: positions and contract records always name kCurrencies[0], and
// ReqQryCurrency lists all three rows in this order.
const Currency kCurrencies[] = {
    {"USD", 1, 1.0, "\xe7\xbe\x8e\xe5\x85\x83", "US Dollar"},                 // US dollar
    {"HKD", 0, 0.1282, "\xe6\xb8\xaf\xe5\xb8\x81", "Hong Kong Dollar"},       // Hong Kong dollar
    {"CNY", 0, 0.1389, "\xe4\xba\xba\xe6\xb0\x91\xe5\xb8\x81", "Chinese Yuan"},  // renminbi
};

// The starting money of every book: balance() builds on it, and the capital answers report it as
// the initial and previous-day figures.
const double kInitialFund = 1000000.0;
const char* const kAccountCurrency = "USD";

// Error ids of the answers; the login, verification and password answers use 1 to 3.
enum : int {
    // A refusal carries these ids twice: in the error record, and as text in the ErrorCode field
    // of the refused order answer.
    kNotLoggedIn = 10,
    kUnknownContract = 11,
    kBadSide = 12,
    kBadQuantity = 13,
    kBadPrice = 14,
    kBadOrderType = 15,
    kUnknownOrder = 16,
    kOrderNotOpen = 17,
};

// Order states as the answers write them.
const char* const kWorking = "1";
// States are compared by pointer (o.state == kCancelled), so Order::state must only be set from
// these constants, never from a text with the same characters.
const char* const kFilled = "3";
const char* const kCancelled = "4";
// Only refusal answers use kRefused; a refused insert never enters the book, so no stored order
// holds it.
const char* const kRefused = "5";

// ---- small helpers ----------------------------------------------------------------------------

// The difference of two prices, free of binary noise at the contract's decimals.
double rounded(double v, int decimals) {
    // Rounds half away from zero at the given decimals: 0.15000000000000568 at 2 decimals scales
    // to 15.000000000000568, rounds to 15 and returns 0.15.
    double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// A whole number above 0, written as nothing but digits (a sign allowed).
bool parse_quantity(const std::string& text, int& out) {
    // strtol must consume the whole text and give 1 to 1000000: "5" passes, while "5 lots", "0",
    // "-3" and "2000000" fail and leave `out` untouched.
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != 0 || v <= 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Works like parse_quantity for decimals: "72.5" passes; "72.5x", "0", "-1", "inf" and "nan" fail.
// There is no upper bound.
bool parse_price(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != 0 || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

// An empty filter matches everything, so a blank query field lists all rows; any other filter must
// equal the value exactly.
bool matches(const std::string& filter, const char* value) {
    return filter.empty() || filter == value;
}

}  // namespace

// ---- the book ---------------------------------------------------------------------------------

struct Order {
    // A full copy of the insert request. Later answers repeat its OrderPrice text for market
    // orders, and its trigger, TIF and other terms through put_terms().
    CFutureReqOrderInsertField placed;  // the request as placed: the texts the answers repeat
    // Points into kContracts. It is never null for a stored order, because an insert naming an
    // unknown contract is refused before push_back.
    const Contract* contract;
    std::string order_no, system_no, local_no, date, time, cancel_no, cancel_time;
    const char* state = kWorking;
    bool buy = true;
    bool market = false;
    // qty and price are the current terms, which a modify overwrites; price stays 0 for a market
    // order.
    int qty = 0;
    double price = 0;
    // Fills are all or nothing: filled is 0 while the order works and equals qty once fill() has
    // run.
    int filled = 0;
    double fill_price = 0;
    double fee = 0;
};

// Net holding of one contract: positive long, negative short.
struct Holding {
    // Signed net lots. avg is the average entry price of the open lots and goes back to 0 when the
    // holding closes flat.
    int qty = 0;
    double avg = 0;
    // The date and fill number of the last fill on the contract, which the position query repeats.
    std::string match_date, match_no;
};

// One session's trading state. Every member is read and changed only while m is held, by
// book_request() and by the login hooks.
struct StandinFutureApi::Book {
    std::mutex m;
    std::string user, account;
    // orders and fills only grow; logout clears just user and account, so a later login sees the
    // earlier orders, fills and holdings.
    std::vector<Order> orders;
    std::vector<CFutureRspTradeField> fills;
    // Keyed by each contract's address in kContracts. operator[] in order_record() and
    // capital_push() inserts zero holdings, which the position queries skip.
    std::map<const Contract*, Holding> holdings;
    double realized = 0;
    double fees = 0;
    // next_order numbers both the ORD and SYS texts, and next_local counts only generated local
    // numbers. sequence stamps each record that order_record() builds.
    int next_order = 0, next_fill = 0, next_cancel = 0, next_local = 0, sequence = 0;

    bool logged_in() const { return !user.empty(); }

    // Searches newest first and uses only the first non-empty key. When OrderNo is given, SystemNo
    // and LocalNo are ignored even if nothing matches. A reused LocalNo finds the latest order
    // that carries it.
    Order* find(const std::string& order_no, const std::string& system_no, const std::string& local_no) {
        for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
            if (!order_no.empty()) {
                if (it->order_no == order_no) return &*it;
            } else if (!system_no.empty()) {
                if (it->system_no == system_no) return &*it;
            } else if (!local_no.empty() && it->local_no == local_no) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Each contract charges its fixed per-lot margin on the absolute net lots, so 3 short lots at
    // a margin of 5000 count 15000.
    double margin() const {
        double m = 0;
        for (const auto& h : holdings) m += std::abs(h.second.qty) * h.first->margin;
        return m;
    }

    // Signed lots times the price distance times the multiplier, so a short gains when the price
    // falls: qty -2, avg 72, price 70 and multiplier 1000 give -2 × -2 × 1000 = 4000.
    double floating() const {
        double p = 0;
        for (const auto& h : holdings) p += h.second.qty * (h.first->price - h.second.avg) * h.first->commodity->multiplier;
        return p;
    }

    // balance counts only realised profit and fees. available adds the open profit and subtracts
    // margin, so it can drop below zero.
    double balance() const { return kInitialFund + realized - fees; }
    double available() const { return balance() + floating() - margin(); }

    // Order and holding of one contract in the record the order, position and total-position
    // answers share. `o` may be null (a holding without an order).
    CFutureRtnOrderField order_record(const Order* o, const Contract& c) {
        auto r = zeroed<CFutureRtnOrderField>();
        // holdings[&c] creates an empty holding when none exists, which is why this method cannot
        // be const.
        const Holding& h = holdings[&c];
        if (o) {
            put(r.LocalNo, o->local_no);
            put(r.OrderNo, o->order_no);
            r.OrderQty = o->qty;
            r.FilledQty = o->filled;
            r.FilledAvgPrice = o->fill_price;
            r.FilledTotalFee = o->fee;
            // Without an order the order fields stay zeroed, and only the holding part and the
            // contract identity are filled in.
            put(r.IsCanceled, o->state == kCancelled ? "1" : "0");
        } else {
            put(r.IsCanceled, "0");
        }
        put(r.ExchangeCode, c.commodity->exchange);
        put(r.ContractCode, code_of(c));
        double lots = std::abs(h.qty);
        // The holding is net, so only one side is set; a flat holding leaves both sides at zero.
        if (h.qty > 0) {
            r.LongPositionQty = h.qty;
            r.LongPosAveragePrx = r.CNLongPosAveragePrx = h.avg;
            r.LongPosMargin = lots * c.margin;
        } else if (h.qty < 0) {
            r.ShortPositionQty = -h.qty;
            r.ShortPosAveragePrx = r.CNShortPosAveragePrx = h.avg;
            r.ShortPosMargin = lots * c.margin;
        }
        // Each record built here takes the next sequence number, including the pushes after a fill
        // and every total-position row.
        r.SequenceNo = ++sequence;
        put(r.AccountNo, account);
        put(r.PositionType, "1");
        r.CurrPrice = c.price;
        // Uses the same formula as floating(), limited to this one contract.
        r.ProfitLoss = h.qty * (c.price - h.avg) * c.commodity->multiplier;
        return r;
    }

    // The order as the insert, modify and order-query answers show it.
    template <class R>
    R order_fields(const Order& o) const {
        // Shared by the insert, modify and order-query answers. A market order repeats the
        // request's OrderPrice text as it was sent; a limit order writes its current price at the
        // commodity's decimals.
        auto r = zeroed<R>();
        put(r.UserId, user);
        put(r.AccountNo, account);
        put(r.SystemNo, o.system_no);
        put(r.LocalNo, o.local_no);
        put(r.OrderNo, o.order_no);
        put(r.ExchangeCode, o.contract->commodity->exchange);
        put(r.ContractCode, code_of(*o.contract));
        put(r.BidAskFlag, o.buy ? "1" : "2");
        put(r.OrderQty, std::to_string(o.qty));
        put(r.OrderPrice, o.market ? get(o.placed.OrderPrice) : fixed(o.price, o.contract->commodity->decimals));
        put(r.OrderType, o.market ? "2" : "1");
        put(r.OrderDate, o.date);
        put(r.OrderTime, o.time);
        put(r.ErrorCode, "0");
        put(r.OrderState, o.state);
        put_terms(r, o.placed);
        put(r.ExchangeTime, o.date + " " + o.time);
        return r;
    }

    CFutureRspOrderInsertField insert_record(const Order& o) const {
        auto r = order_fields<CFutureRspOrderInsertField>(o);
        // IsProgram of the placed request is read as a truth value and written as "1" or "0".
        put(r.OrdSourceType, o.placed.IsProgram ? "1" : "0");
        put(r.Tag50, get(o.placed.Tag50));
        return r;
    }

    CFutureRspOrderField query_record(const Order& o) const {
        auto r = order_fields<CFutureRspOrderField>(o);
        put(r.FilledQty, std::to_string(o.filled));
        // An unfilled order leaves FilledPrice empty rather than showing 0.
        put(r.FilledPrice, o.filled ? fixed(o.fill_price, o.contract->commodity->decimals) : "");
        // CancelUserId names the user logged in now, not the one who placed the order.
        put(r.CancelUserId, o.state == kCancelled ? user : "");
        put(r.CancelTime, o.cancel_time);
        return r;
    }

    // Runs after fill() has updated fees, realized and the holding, so the account-wide money
    // fields show the account after the fill; the contract fields describe the order just filled.
    CFutureRtnCapitalField capital_push(const Order& o) {
        auto r = zeroed<CFutureRtnCapitalField>();
        const Contract& c = *o.contract;
        const Holding& h = holdings[&c];
        put(r.ClientNo, user);
        put(r.AccountNo, account);
        put(r.CurrencyNo, kAccountCurrency);
        r.Available = available();
        // The book carries no earlier day, so previous-day available is always the starting fund.
        r.YAvailable = kInitialFund;
        r.CanCashOut = available();
        r.Money = balance();
        r.ExpiredProfit = realized;
        r.Fee = fees;
        r.Deposit = margin();
        r.KeepDeposit = margin();
        r.UnexpiredProfit = floating();
        r.TodayTotal = balance() + floating();
        r.UnaccountProfit = floating();
        put(r.ExchangeNo, c.commodity->exchange);
        put(r.TreatyCode, code_of(c));
        put(r.OrderNo, o.order_no);
        r.OrderNumber = o.qty;
        r.FilledNumber = o.filled;
        r.FilledAdvPrice = o.fill_price;
        if (h.qty > 0) {
            r.BuyHoldNumber = h.qty;
            r.BuyHoldOpenPrice = h.avg;
            r.BuyHoldPrice = c.price;
        } else if (h.qty < 0) {
            r.SaleHoldNumber = -h.qty;
            r.SaleHoldOpenPrice = h.avg;
            r.SaleHoldPrice = c.price;
        }
        put(r.IsCanceled, "0");
        r.FilledTotalFee = o.fee;
        return r;
    }

    // Text amounts are written with two decimals. Deposit, withdrawal and frozen money are always
    // zero, because the book records no such movements.
    CFutureRspCapitalField capital_answer() const {
        auto r = zeroed<CFutureRspCapitalField>();
        put(r.UserId, user);
        put(r.Deposit, fixed(0, 2));
        put(r.Withdraw, fixed(0, 2));
        put(r.TodayTradableFund, fixed(available(), 2));
        put(r.TodayInitialBalance, fixed(kInitialFund, 2));
        put(r.TodayRealtimeBalance, fixed(balance() + floating(), 2));
        put(r.FrozenFund, fixed(0, 2));
        put(r.Commission, fixed(fees, 2));
        put(r.InitialMargin, fixed(margin(), 2));
        put(r.YdTradableFund, fixed(kInitialFund, 2));
        put(r.YdInitialBalance, fixed(kInitialFund, 2));
        put(r.YdFinalBalance, fixed(kInitialFund, 2));
        put(r.ProfitLoss, fixed(realized + floating(), 2));
        put(r.CurrencyNo, kAccountCurrency);
        r.CurrencyRate = 1.0;
        r.MaintenanceMargin = margin();
        r.IntialFund = kInitialFund;
        put(r.FundAccountNo, account);
        r.CanCashOutMoneyAmount = available();
        return r;
    }

    // Fills the whole order at the contract's price: the trade, then money and holding.
    void fill(Order& o, Outbox& out, int reqid) {
        const Contract& c = *o.contract;
        int decimals = c.commodity->decimals;
        // The whole quantity fills at the contract's fixed price. The fee is charged per lot, so 3
        // lots at 2.5 cost 7.5, which is added to the running fees.
        o.filled = o.qty;
        o.fill_price = c.price;
        o.fee = o.qty * c.fee;
        o.state = kFilled;
        fees += o.fee;

        auto t = zeroed<CFutureRspTradeField>();
        // One counter numbers fills across all contracts: FIL000001, FIL000002 and so on.
        std::string fill_no = numbered("FIL", ++next_fill);
        put(t.UserId, user);
        put(t.AccountNo, account);
        put(t.FilledNo, fill_no);
        put(t.OrderNo, o.order_no);
        put(t.SystemNo, o.system_no);
        put(t.LocalNo, o.local_no);
        put(t.ExchangeCode, c.commodity->exchange);
        put(t.TreatyCode, code_of(c));
        put(t.BuySale, o.buy ? "1" : "2");
        put(t.FilledNumber, std::to_string(o.qty));
        put(t.FilledPrice, fixed(c.price, decimals));
        put(t.FilledDate, today());
        put(t.FilledTime, now());
        put(t.Commsion, fixed(o.fee, 2));
        put(t.OrderNumber, std::to_string(o.qty));
        put(t.OrderPrice, o.market ? get(o.placed.OrderPrice) : fixed(o.price, decimals));
        put(t.FilledType, "1");
        put(t.OrderType, o.market ? "2" : "1");
        put(t.ValidDate, today());
        put(t.AddReduce, get(o.placed.OpenCloseFlag));
        // fills keeps every fill for the trade query. The push below points at fills.back(), and
        // add() copies that record.
        fills.push_back(t);

        // The holding is net: a fill against it closes first and realises the difference.
        Holding& h = holdings[&c];
        int signed_qty = o.buy ? o.qty : -o.qty;
        // On a flat holding or a fill in the same direction, the average is weighted by lots: long
        // 2 at 70 plus a buy of 3 at 72 gives (140 + 216) / 5 = 71.2, with qty 5.
        if (h.qty == 0 || (h.qty > 0) == (signed_qty > 0)) {
            h.avg = (h.avg * std::abs(h.qty) + c.price * o.qty) / (std::abs(h.qty) + o.qty);
            h.qty += signed_qty;
        } else {
            // Against the holding, at most the held lots close. Long 2 at 70, sell 3 at 72,
            // multiplier 1000: 2 lots close for 2 × 2 × 1000 = 4000 realised, and qty becomes -1
            // with avg 72. A partial close keeps the old avg.
            int closing = std::min(std::abs(h.qty), o.qty);
            realized += closing * (c.price - h.avg) * c.commodity->multiplier * (h.qty > 0 ? 1 : -1);
            h.qty += signed_qty;
            if (h.qty == 0)
                h.avg = 0;
            else if ((h.qty > 0) == (signed_qty > 0))
                h.avg = c.price;  // turned over: the rest opens at the fill price
        }
        h.match_date = today();
        h.match_no = fill_no;

        // The fill queues three callbacks in this order, each with the last flag: the trade, the
        // capital push and the position push.
        CFutureRspInfoField ok = error_record(0, "");
        add(out, &IFutureEvent::OnRtnTrade, &fills.back(), ok, reqid, true);
        auto cap = capital_push(o);
        add(out, &IFutureEvent::OnRtnCapital, &cap, ok, reqid, true);
        auto pos = order_record(&o, c);
        add(out, &IFutureEvent::OnRtnPosition, &pos, ok, reqid, true);
    }

    // A market order always crosses. A buy limit crosses at or above the contract's price, a sell
    // at or below: with a price of 70, a buy at 70 fills and a buy at 69.99 keeps working.
    bool crosses(const Order& o) const {
        if (o.market) return true;
        return o.buy ? o.price >= o.contract->price : o.price <= o.contract->price;
    }

    // An insert or modify that took effect: its answer, the order's push, then its fill when it
    // reaches the contract's price.
    void took_effect(Order& o,
                     void (IFutureEvent::*answer)(CFutureRspOrderInsertField*, CFutureRspInfoField*, int, bool),
                     Outbox& out, int reqid) {
        // The order push is built before fill(), so it shows the order still unfilled, and the
        // fill's pushes come after it. Modify uses this too, so a modified order that now crosses
        // fills at once.
        CFutureRspInfoField ok = error_record(0, "");
        auto r = insert_record(o);
        add(out, answer, &r, ok, reqid, true);
        auto pushed = order_record(&o, *o.contract);
        add(out, &IFutureEvent::OnRtnOrder, &pushed, ok, reqid, true);
        if (crosses(o)) fill(o, out, reqid);
    }

    // The order a modify or cancel names (null when there is none), with the error id and text of
    // its refusal when it cannot change (`error` stays 0 when it can).
    template <class Req>
    Order* named_order(const Req& req, int& error, std::string& why) {
        // Looks the order up only when logged in. The checks run in order, so a logged-out request
        // reports kNotLoggedIn even when the order exists. A filled or cancelled order is returned
        // non-null together with kOrderNotOpen.
        Order* o = logged_in() ? find(get(req.OrderNo), get(req.SystemNo), get(req.LocalNo)) : nullptr;
        if (!logged_in()) {
            error = kNotLoggedIn, why = "not logged in";
        } else if (!o) {
            error = kUnknownOrder, why = "no such order";
        } else if (o->state != kWorking) {
            error = kOrderNotOpen, why = "order " + o->order_no + " is no longer open";
        }
        return o;
    }
};

// ---- construction and login state, which need the book ------------------------------------------

StandinFutureApi::StandinFutureApi(bool log, const std::string& file, const std::string& dir)
    : TradingObject("CFutureApi", future_fire_table(), log, file, dir, "USD"), book_(new Book) {}

// Defined here because Book is a complete type only in this file, and deleting it through the
// unique_ptr needs the full type.
StandinFutureApi::~StandinFutureApi() = default;

// Copies the account text that TradingObject::account() builds ("<user>01") into the book under
// its lock, so answers built under the lock can read it.
void StandinFutureApi::signed_in(const std::string& user) {
    std::lock_guard<std::mutex> lock(book_->m);
    book_->user = user;
    book_->account = user + "01";
}

// Clears only the identity; orders, fills, holdings and money stay in place for the next login.
void StandinFutureApi::signed_out() {
    std::lock_guard<std::mutex> lock(book_->m);
    book_->user.clear();
    book_->account.clear();
}

// ---- orders -----------------------------------------------------------------------------------

template <class Req, class Work>
bool StandinFutureApi::book_request(const char* method, Req* req, int reqid, Work work) {
    bool result;
    // When answer() declines (the request is refused or answers are switched off), the work never
    // runs and the book stays as it was.
    if (!answer(method, req, reqid, result)) return result;
    Outbox out;
    {
        std::lock_guard<std::mutex> lock(book_->m);
        work(*book_, out);
    }
    // send() runs after the lock's scope has closed. A callback delivered on this thread that
    // places another request can then take book_->m instead of blocking on a lock still held.
    send(out);
    return result;
}

bool StandinFutureApi::ReqOrderInsert(CFutureReqOrderInsertField* req, int reqid) {
    return book_request("ReqOrderInsert", req, reqid, [&](Book& b, Outbox& out) {
        Order o;
        o.placed = *req;
        o.contract = find_contract(get(req->ContractCode), get(req->ExchangeCode));
        std::string side = get(req->BidAskFlag), type = get(req->OrderType);
        o.buy = side == "1";
        o.market = type == "2";
        int error = 0;
        std::string why;
        // The checks run in this order and the first failure wins: with no login and a bad
        // quantity, only kNotLoggedIn is reported. A market order skips the price check, so its
        // price stays 0.
        if (!b.logged_in()) {
            error = kNotLoggedIn, why = "not logged in";
        } else if (!o.contract) {
            error = kUnknownContract, why = "unknown contract " + get(req->ExchangeCode) + " " + get(req->ContractCode);
        } else if (side != "1" && side != "2") {
            error = kBadSide, why = "BidAskFlag must be 1 (buy) or 2 (sell)";
        } else if (!parse_quantity(get(req->OrderQty), o.qty)) {
            error = kBadQuantity, why = "OrderQty must be a whole number above 0";
        } else if (type != "1" && type != "2") {
            error = kBadOrderType, why = "OrderType must be 1 (limit) or 2 (market)";
        } else if (!o.market && !parse_price(get(req->OrderPrice), o.price)) {
            error = kBadPrice, why = "a limit order needs an OrderPrice above 0";
        }
        if (error) {
            // The refusal repeats the request; the order gets no number and no push.
            auto r = zeroed<CFutureRspOrderInsertField>();
            put(r.UserId, get(req->UserId));
            put(r.AccountNo, get(req->AccountNo));
            put(r.LocalNo, get(req->LocalNo));
            put(r.ExchangeCode, get(req->ExchangeCode));
            put(r.ContractCode, get(req->ContractCode));
            put(r.BidAskFlag, side);
            put(r.OrderQty, get(req->OrderQty));
            put(r.OrderPrice, get(req->OrderPrice));
            put(r.OrderType, type);
            put(r.OrderDate, today());
            put(r.OrderTime, now());
            put(r.ErrorCode, std::to_string(error));
            put(r.OrderState, kRefused);
            put(r.TriggerPrice, get(req->TriggerPrice));
            put(r.TIF, get(req->TIF));
            put(r.OpenCloseFlag, get(req->OpenCloseFlag));
            put(r.Tag50, get(req->Tag50));
            add(out, &IFutureEvent::OnRspOrderInsert, &r, error_record(error, why), reqid, true);
        } else {
            // Order and system numbers share one counter, so the third accepted order is ORD000003
            // and SYS000003; refused inserts take no number.
            o.order_no = numbered("ORD", ++b.next_order);
            o.system_no = numbered("SYS", b.next_order);
            o.local_no = get(req->LocalNo);
            // A LocalNo the caller gives is kept as is, duplicates included; only an empty one
            // gets a generated LOC number.
            if (o.local_no.empty()) o.local_no = numbered("LOC", ++b.next_local);
            o.date = today();
            o.time = now();
            b.orders.push_back(o);
            // The stored copy is passed on rather than the local o, so a fill changes the order
            // the book keeps. The reference into orders is used before any further push_back.
            b.took_effect(b.orders.back(), &IFutureEvent::OnRspOrderInsert, out, reqid);
        }
    });
}

bool StandinFutureApi::ReqOrderModify(CFutureReqOrderModifyField* req, int reqid) {
    return book_request("ReqOrderModify", req, reqid, [&](Book& b, Outbox& out) {
        int error = 0;
        std::string why;
        Order* o = b.named_order(*req, error, why);
        // A quantity or price left unspecified keeps the order's current value. o is null only
        // when an error is already set, so in that case these defaults read 0.
        int qty = o ? o->qty : 0;
        double price = o ? o->price : 0;
        std::string new_qty = get(req->ModifyQty), new_price = get(req->ModifyPrice);
        if (!error) {
            // Only the first bad field is reported: a bad quantity means the price is never
            // checked.
            if (!new_qty.empty() && !parse_quantity(new_qty, qty))
                error = kBadQuantity, why = "ModifyQty must be a whole number above 0";
            else if (!new_price.empty() && !parse_price(new_price, price))
                error = kBadPrice, why = "ModifyPrice must be a price above 0";
        }
        if (error) {
            auto r = zeroed<CFutureRspOrderModifyField>();
            put_named_order(r, *req);
            // The refusal echoes the new value when one was sent, and otherwise the request's own
            // OrderQty or OrderPrice.
            put(r.OrderQty, new_qty.empty() ? get(req->OrderQty) : new_qty);
            put(r.OrderPrice, new_price.empty() ? get(req->OrderPrice) : new_price);
            put(r.OrderType, get(req->OrderType));
            put(r.ErrorCode, std::to_string(error));
            // OrderState is written only when an order was found, so a filled order shows "3".
            if (o) put(r.OrderState, o->state);
            put(r.TriggerPrice, get(req->ModifyTriggerPrice));
            put(r.TIF, get(req->TIF));
            put(r.Tag50, get(req->Tag50));
            add(out, &IFutureEvent::OnRspOrderModify, &r, error_record(error, why), reqid, true);
        } else {
            // The new terms replace the old ones in place, and the order keeps its numbers, date
            // and time.
            o->qty = qty;
            o->price = price;
            b.took_effect(*o, &IFutureEvent::OnRspOrderModify, out, reqid);
        }
    });
}

bool StandinFutureApi::ReqOrderCancel(CFutureReqOrderCancelField* req, int reqid) {
    return book_request("ReqOrderCancel", req, reqid, [&](Book& b, Outbox& out) {
        int error = 0;
        std::string why;
        Order* o = b.named_order(*req, error, why);
        auto r = zeroed<CFutureRspOrderCancelField>();
        if (error) {
            put_named_order(r, *req);
            put(r.OrderQty, get(req->OrderQty));
            put(r.OrderPrice, get(req->OrderPrice));
            put(r.OrderType, get(req->OrderType));
            put(r.ErrorCode, std::to_string(error));
            put(r.Tag50, get(req->Tag50));
            add(out, &IFutureEvent::OnRspOrderCancel, &r, error_record(error, why), reqid, true);
        } else {
            // Cancel numbers come from their own counter, starting at CXL000001. Fills are all or
            // nothing and only working orders cancel, so CancelledQty below equals the order's
            // quantity.
            o->state = kCancelled;
            o->cancel_no = numbered("CXL", ++b.next_cancel);
            o->cancel_time = now();
            put(r.UserId, b.user);
            put(r.AccountNo, b.account);
            put(r.SystemNo, o->system_no);
            put(r.LocalNo, o->local_no);
            put(r.OrderNo, o->order_no);
            put(r.CancelNo, o->cancel_no);
            put(r.ExchangeCode, o->contract->commodity->exchange);
            put(r.ContractCode, code_of(*o->contract));
            put(r.BidAskFlag, o->buy ? "1" : "2");
            put(r.OrderQty, std::to_string(o->qty));
            put(r.OrderPrice, fixed(o->price, o->contract->commodity->decimals));
            put(r.FilledQty, std::to_string(o->filled));
            put(r.CancelledQty, std::to_string(o->qty - o->filled));
            put(r.OrderType, o->market ? "2" : "1");
            put(r.CancelledDate, today());
            put(r.CancelledTime, o->cancel_time);
            put(r.ErrorCode, "0");
            put(r.OrdSourceType, o->placed.IsProgram ? "1" : "0");
            put(r.Tag50, get(o->placed.Tag50));
            CFutureRspInfoField ok = error_record(0, "");
            add(out, &IFutureEvent::OnRspOrderCancel, &r, ok, reqid, true);
            // The cancelled order's push follows the answer, with IsCanceled set to "1".
            auto pushed = b.order_record(o, *o->contract);
            add(out, &IFutureEvent::OnRtnOrder, &pushed, ok, reqid, true);
        }
    });
}

// ---- queries of the account: these need a login ----------------------------------------------

template <class Req, class R, class Rows>
bool StandinFutureApi::account_query(const char* method, Req* req, int reqid,
                                     void (IFutureEvent::*callback)(R*, CFutureRspInfoField*, int, bool), Rows rows) {
    // Runs `rows` under the book lock. Before a login, a single callback with a null record and
    // error 10 goes out instead, and `rows` is never called.
    return book_request(method, req, reqid, [&](Book& b, Outbox& out) {
        if (!b.logged_in())
            add<R>(out, callback, nullptr, error_record(kNotLoggedIn, "not logged in"), reqid, true);
        else
            add_rows(out, callback, rows(b), reqid);
    });
}

bool StandinFutureApi::ReqQryOrder(CFutureQryOrderField* req, int reqid) {
    // An empty OrderNo lists every order in the book in placing order; otherwise only the exact
    // number matches, which gives at most one row because order numbers are unique.
    return account_query("ReqQryOrder", req, reqid, &IFutureEvent::OnRspQryOrder, [req](Book& b) {
        std::string order_no = get(req->OrderNo);
        std::vector<CFutureRspOrderField> recs;
        for (const Order& o : b.orders)
            if (order_no.empty() || o.order_no == order_no) recs.push_back(b.query_record(o));
        return recs;
    });
}

bool StandinFutureApi::ReqQryTrade(CFutureQryTradeField* req, int reqid) {
    return account_query("ReqQryTrade", req, reqid, &IFutureEvent::OnRspQryTrade, [req](Book& b) {
        // Fills after `lastFilledNo` (all when it is empty or unknown), at most `maxItemNumOnePage`.
        std::string after = get(req->lastFilledNo);
        int limit = 0;
        // An empty or invalid page size becomes 0, which means no limit.
        if (!parse_quantity(get(req->maxItemNumOnePage), limit)) limit = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < b.fills.size(); ++i)
            if (!after.empty() && get(b.fills[i].FilledNo) == after) first = i + 1;
        std::vector<CFutureRspTradeField> recs;
        for (std::size_t i = first; i < b.fills.size() && (limit == 0 || recs.size() < std::size_t(limit)); ++i)
            recs.push_back(b.fills[i]);
        return recs;
    });
}

bool StandinFutureApi::ReqQryCapital(CFutureQryCapitalField* req, int reqid) {
    return account_query("ReqQryCapital", req, reqid, &IFutureEvent::OnRspQryCapital, [](Book& b) {
        // There is always exactly one row, so its single callback carries the last flag.
        return std::vector<CFutureRspCapitalField>{b.capital_answer()};
    });
}

bool StandinFutureApi::ReqQryPosition(CFutureQryPositionField* req, int reqid) {
    return account_query("ReqQryPosition", req, reqid, &IFutureEvent::OnRspQryPosition, [](Book& b) {
        std::vector<CFutureRspPositionField> recs;
        // Walks kContracts rather than the map, so rows come in contract order and zero holdings
        // left behind by operator[] are skipped.
        for (const Contract& c : kContracts) {
            auto it = b.holdings.find(&c);
            if (it == b.holdings.end() || it->second.qty == 0) continue;
            const Holding& h = it->second;
            // Every position is reported in the base currency, kCurrencies[0].
            const Currency& cur = kCurrencies[0];
            auto r = zeroed<CFutureRspPositionField>();
            put(r.MatchDate, h.match_date);
            put(r.MatchNo, h.match_no);
            put(r.ClientNo, b.user);
            put(r.ExchangeNo, c.commodity->exchange);
            put(r.CommodityNo, c.commodity->no);
            put(r.ContractNo, c.month);
            put(r.Direct, h.qty > 0 ? "1" : "2");
            r.HoldVol = std::abs(h.qty);
            r.HoldPrice = h.avg;
            put(r.CurrencyNo, cur.no);
            put(r.Account, b.account);
            put(r.HoldType, "1");
            put(r.ExchangeName, exchange_of(*c.commodity).name);
            put(r.CurrencyName, cur.name);
            put(r.ContCode, code_of(c));
            r.HoldMargin = std::abs(h.qty) * c.margin;
            recs.push_back(r);
        }
        return recs;
    });
}

bool StandinFutureApi::ReqQryTotalPosition(CFutureQryTotalPositionField* req, int reqid) {
    return account_query("ReqQryTotalPosition", req, reqid, &IFutureEvent::OnRspQryTotalPosition, [req](Book& b) {
        std::string account = get(req->AccountNo);
        std::vector<CFutureRspTotalPositionField> recs;
        for (const Contract& c : kContracts) {
            auto it = b.holdings.find(&c);
            // The account filter is compared with the book's account: a blank filter or the
            // logged-in account lists the rows, and any other account gets the empty answer.
            if (it == b.holdings.end() || it->second.qty == 0 || !matches(account, b.account.c_str())) continue;
            // Reuses order_record() without an order, so only the holding fields are filled, and
            // each row takes a sequence number.
            recs.push_back(b.order_record(nullptr, c));
        }
        return recs;
    });
}

// ---- reference data: answered to anyone ------------------------------------------------------

bool StandinFutureApi::ReqQryVersion(CFutureQryVersionField* req, int reqid) {
    bool result;
    // Reference queries go through answer() alone, not book_request(), so they need no login and
    // never take the book lock.
    if (!answer("ReqQryVersion", req, reqid, result)) return result;
    auto r = zeroed<CFutureRspVersionField>();
    {
        // The settings are shared, so the version text is read under their own lock.
        std::lock_guard<std::mutex> lock(settings().m);
        put(r.Version, settings().version);
    }
    put(r.MustUpdate, "0");
    put(r.MustVersion, "");
    // "Version notes: stand-in trading library"
    put(r.VersionContent_CN, "\xe7\x89\x88\xe6\x9c\xac\xe8\xaf\xb4\xe6\x98\x8e\xef\xbc\x9a\xe6\xa8\xa1\xe6\x8b\x9f"
                             "\xe4\xba\xa4\xe6\x98\x93\xe5\xba\x93");
    put(r.VersionContent_US, "Version notes: stand-in trading library");
    answer_rows(&IFutureEvent::OnRspQryVersion, std::vector<CFutureRspVersionField>{r}, reqid);
    return result;
}

bool StandinFutureApi::ReqQryCurrency(CFutureQryCurrencyField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCurrency", req, reqid, result)) return result;
    // Three rows go out, and only the last one carries the last flag.
    answer_rows(&IFutureEvent::OnRspQryCurrency, currency_rows(kCurrencies), reqid);
    return result;
}

bool StandinFutureApi::ReqQryExchange(CFutureQryExchangeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryExchange", req, reqid, result)) return result;
    std::vector<CFutureRspExchangeField> recs;
    // There is one row per entry of kExchanges, with a fixed SettleType.
    for (const Exchange& e : kExchanges) {
        auto r = zeroed<CFutureRspExchangeField>();
        put(r.ExchangeNo, e.no);
        put(r.ExchangeName, e.name);
        put(r.SettleType, "1");
        put(r.NameEN, e.name_en);
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryExchange, recs, reqid);
    return result;
}

namespace {

// The contract layout shared by the strategy and instrument answers.
template <class R>
R contract_record(const Contract& c, const std::string& commodity_code, const std::string& contract_no,
                  const std::string& name, const std::string& name_en, double price) {
    // commodity_code fills both CommodityCode and CommodityNo. The names and the price come from
    // the caller, so the strategy record can carry the spread as LastSettlePrice.
    auto r = zeroed<R>();
    const Commodity& m = *c.commodity;
    const Exchange& e = exchange_of(m);
    put(r.CommodityCode, commodity_code);
    put(r.ExchangeNo, m.exchange);
    put(r.ContractNo, contract_no);
    put(r.ContractFName, name);
    put(r.CommodityNo, commodity_code);
    put(r.CommodityFName, m.name);
    put(r.CommodityType, "F");
    put(r.CommodityFCurrencyNo, kCurrencies[0].no);
    put(r.CurrencyFName, kCurrencies[0].name);
    r.ProductDot = m.multiplier;
    r.UpperTick = m.tick;
    put(r.ExchangeName, e.name);
    r.LastSettlePrice = price;
    // The month text is prefixed with "20", so a month "2601" becomes "202601".
    put(r.TradeMonth, std::string("20") + c.month);
    r.DotNum = m.decimals;
    r.LowerTick = 1;
    r.DotNumCarry = m.decimals;
    r.UpperTickCarry = m.tick;
    r.FreezenMoney = c.margin;
    r.FeeMoney = c.fee;
    put(r.LastTradeDay, c.last_trade_day);
    put(r.LastUpdateDay, c.last_trade_day);
    put(r.ContractFNameEN, name_en);
    put(r.CommodityFNameEN, m.name_en);
    return r;
}

}  // namespace

bool StandinFutureApi::ReqQryStrategy(CFutureQryStrategyField* req, int reqid) {
    bool result;
    if (!answer("ReqQryStrategy", req, reqid, result)) return result;
    std::vector<CFutureRspStrategyField> recs;
    const Contract& near = *kSpreadLegs[0].contract;
    // A single spread row goes out, and only when the exchange filter is empty or matches the near
    // leg's exchange.
    if (matches(get(req->ExchangeNo), near.commodity->exchange)) {
        // The difference is rounded to the near leg's decimals, so binary noise such as
        // 0.15000000000000568 is written as 0.15.
        double spread = rounded(near.price - kSpreadLegs[1].contract->price, near.commodity->decimals);
        // "crude oil January spread"
        recs.push_back(contract_record<CFutureRspStrategyField>(
            near, kSpreadCommodity, kSpreadContract,
            "\xe5\x8e\x9f\xe6\xb2\xb9\x31\xe6\x9c\x88\xe4\xbb\xb7\xe5\xb7\xae", "Crude Oil Jan/Feb Spread", spread));
    }
    answer_rows(&IFutureEvent::OnRspQryStrategy, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryCommodity(CFutureQryCommodityField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCommodity", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo);
    std::vector<CFutureRspCommodityField> recs;
    for (const Commodity& m : kCommodities) {
        if (!matches(exchange, m.exchange)) continue;
        auto r = zeroed<CFutureRspCommodityField>();
        put(r.CommodityNo, m.no);
        put(r.ExchangeNo, m.exchange);
        put(r.CommodityType, "F");
        put(r.Name, m.name);
        put(r.Enabled, "1");
        put(r.RegDate, "2020-01-01");
        put(r.CurrencyNo, kCurrencies[0].no);
        r.ProductDot = m.multiplier;
        r.LowerTick = 1;
        r.UpperTick = m.tick;
        r.DotNum = m.decimals;
        put(r.ExchangeNo2, m.exchange);
        put(r.IsSFuture, "0");
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryCommodity, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryInstrument(CFutureQryInstrumentField* req, int reqid) {
    bool result;
    if (!answer("ReqQryInstrument", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo), commodity = get(req->CommodityNo), contract = get(req->ContractNo);
    std::vector<CFutureRspInstrumentField> recs;
    // One page holds the whole list; later pages are empty.
    if (req->PageIndex <= 1) {
        for (const Contract& c : kContracts) {
            const Commodity& m = *c.commodity;
            // ContractNo may name either the month alone or the full code that code_of() gives.
            if (!matches(exchange, m.exchange) || !matches(commodity, m.no) ||
                !(contract.empty() || contract == c.month || contract == code_of(c)))
                continue;
            recs.push_back(contract_record<CFutureRspInstrumentField>(c, m.no, c.month,
                                                                      std::string(m.name) + c.month,
                                                                      std::string(m.name_en) + " " + c.month, c.price));
        }
    }
    answer_rows(&IFutureEvent::OnRspQryInstrument, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryExchangeTime(CFutureQryExchangeTimeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryExchangeTime", req, reqid, result)) return result;
    std::vector<CFutureRspExchangeTimeField> recs;
    for (const Exchange& e : kExchanges) {
        auto r = zeroed<CFutureRspExchangeTimeField>();
        // The year text is fixed, and each exchange row copies its own season texts.
        put(r.Year, "2026");
        put(r.SummerBegin, e.summer_begin);
        put(r.WinterBegin, e.winter_begin);
        put(r.ExchangeNo, e.no);
        put(r.Name, e.name);
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryExchangeTime, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryCommodityTime(CFutureQryCommodityTimeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCommodityTime", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo), commodity = get(req->CommodityNo);
    std::vector<CFutureRspCommodityTimeField> recs;
    for (const Commodity& m : kCommodities) {
        if (!matches(exchange, m.exchange) || !matches(commodity, m.no)) continue;
        const Exchange& e = exchange_of(m);
        auto r = zeroed<CFutureRspCommodityTimeField>();
        // A session that opens in the evening crosses midnight.
        put(r.CrossTrade, std::strcmp(m.open, m.close) > 0 ? "1" : "0");
        put(r.Stage, "1");
        // The Summer flag is "1" only when the exchange has a non-empty summer_begin.
        put(r.Summer, e.summer_begin[0] ? "1" : "0");
        put(r.Opendate, m.open);
        put(r.Closingdate, m.close);
        put(r.CommodityNo, m.no);
        put(r.ComName, m.name);
        put(r.ExchangeNo, m.exchange);
        put(r.ExName, e.name);
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryCommodityTime, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryStrategyDetail(CFutureQryStrategyDetailField* req, int reqid) {
    bool result;
    if (!answer("ReqQryStrategyDetail", req, reqid, result)) return result;
    std::vector<CFutureRspStrategyDetailField> recs;
    // An empty or matching StartegyCommodityNo gives one row per leg; any other value gets the
    // empty answer.
    if (matches(get(req->StartegyCommodityNo), kSpreadCommodity)) {
        int seq = 0;
        const Contract& near = *kSpreadLegs[0].contract;
        double spread = rounded(near.price - kSpreadLegs[1].contract->price, near.commodity->decimals);
        for (const Leg& leg : kSpreadLegs) {
            const Contract& c = *leg.contract;
            auto r = zeroed<CFutureRspStrategyDetailField>();
            put(r.StartegyCommodityNo, kSpreadCommodity);
            put(r.StartegyContractNo, kSpreadContract);
            // Every leg row carries the same spread price, near minus far, and the near leg's last
            // trade day.
            put(r.Price, fixed(spread, c.commodity->decimals));
            r.LegNum = static_cast<int>(std::size(kSpreadLegs));
            put(r.LastTradeDate, kSpreadLegs[0].contract->last_trade_day);
            // SeqId numbers the legs from 1 in kSpreadLegs order, and LegNum is the leg count, 2.
            r.SeqId = ++seq;
            put(r.CommodityNo, c.commodity->no);
            put(r.ContractNo, c.month);
            put(r.Direct, leg.direct);
            r.Quantity = 1;
            put(r.Model, "1");
            put(r.ModifyDate, "2025-11-01");
            put(r.OrderMethod, "1");
            r.PriceTolerance = c.commodity->tick;
            r.PriceParam = 0;
            r.SuportQuantity = 1;
            r.MinMove = 1;
            recs.push_back(r);
        }
    }
    answer_rows(&IFutureEvent::OnRspQryStrategyDetail, recs, reqid);
    return result;
}

}  // namespace standin
