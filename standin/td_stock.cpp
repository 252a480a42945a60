// Stand-in for the stock half of the trading library: records every call and answers like a small
// brokerage account (orders fill against fixed prices; queries answer from the account), on a
// delivery thread of its own.
#include "standin/td_stock.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "standin/contracts.h"
#include "standin/object.h"

namespace standin {

using namespace Quexlink;

namespace {

// Each line of the included callback list expands through QX_FIRE_ENTRY with the stock event
// interface and its response-info record, so the table below gets one entry per listed callback.
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(IStockEvent, CStockRspInfoField, kind, N, R)

// The table is a function-local static, built once on first call, and is handed to the
// TradingObject base in the constructor.
const StockTarget::Table& fire_table() {
    static const StockTarget::Table table = {
#include "qx/td/stock_callbacks.inc"
    };
    return table;
}


// The account opens with this cash, and the capital answers report it as the opening and
// previous-day balance; fees are 0.1% of traded value, so a fill worth 10000 costs 10.
constexpr double initial_cash = 1000000.0;
constexpr double fee_rate = 0.001;
const char* const currency = "HKD";

struct Exchange {
    const char* no;
    const char* name;
    const char* settle;
    const char* name_en;
};

// Both the exchange query and the instrument query read this list; an instrument whose exchange
// matches no entry here gets no exchange name.
const Exchange exchanges[] = {
    {"SEHK", "香港联合交易所", "T+2", "Stock Exchange of Hong Kong"},
    {"SSE", "上海证券交易所", "T+1", "Shanghai Stock Exchange"},
};

// Rounds to cents: 1.2345 becomes 123.45, rounds to 123, and is returned as 1.23.
double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

// A whole number > 0, written in digits only.
bool parse_quantity(const std::string& s, int& out) {
    // At most nine digits keeps the value below the int limit, so atoi cannot overflow; "007"
    // gives 7, while "0" passes the digit check but is refused by the test below.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(s.c_str());
    return out > 0;
}

// Empty means at the market (0); otherwise a positive decimal number.
bool parse_price(const std::string& s, double& out) {
    if (s.empty()) {
        out = 0;
        return true;
    }
    char* end = nullptr;
    // strtod must consume the whole text: "12.5x" leaves end on 'x' and is refused, and "inf" or
    // "nan" fail isfinite.
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out) && out > 0;
}

// Accepts the numeric flags and the letter forms; anything else, including lowercase or an empty
// string, is refused and leaves buy unchanged.
bool parse_side(const std::string& s, bool& buy) {
    if (s == "1" || s == "B") {
        buy = true;
        return true;
    }
    if (s == "2" || s == "S") {
        buy = false;
        return true;
    }
    return false;
}

const char* state_text(int s) {
    static const char* const names[] = {"Queued", "Filled", "Cancelled"};
    // Reads the array at s with no bounds check, so s must be 0, 1 or 2, in the order Queued,
    // Filled, Cancelled.
    return names[s];
}

// Refusal codes of the order requests.
enum Refusal {
    // The codes go out as the answer's ErrorCode and in its error record; the enumerators after
    // each explicit value count up by one, so the insert refusals run 10 to 16 and the lookup
    // refusals are 20 and 21.
    not_logged_in = 10,
    unknown_contract,
    bad_side,
    bad_quantity,
    bad_price,
    not_enough_shares,
    not_enough_cash,
    no_such_order = 20,
    order_not_open,
};

}  // namespace

// Holdings, orders, trades and fees start empty, and cash starts at the opening balance.
StandinStockApi::StandinStockApi(bool log, const std::string& file, const std::string& dir)
    : TradingObject("CStockApi", fire_table(), log, file, dir, currency), cash_(initial_cash) {}

void StandinStockApi::Reserved0() {
    // The call is recorded like any other and also logged as a violation, since no caller should
    // reach this slot.
    recorder().note("CStockApi::Reserved0", nullptr, 0, 0);
    recorder().violation("CStockApi::Reserved0 called: the table's first entry is not for the modules");
}

// ---- the account -------------------------------------------------------------------------------

StandinStockApi::Order* StandinStockApi::find(const std::string& order_no, const std::string& system_no,
                                              const std::string& local_no) {
    // Only one key is used, by priority: an order number wins over a system number, which wins
    // over a local number; with all three empty nothing matches and the result is null, and the
    // first match in placing order is returned.
    for (Order& o : orders_) {
        if (!order_no.empty() ? o.order_no == order_no
                              : !system_no.empty() ? o.system_no == system_no
                                                   : !local_no.empty() && get(o.req.LocalNo) == local_no)
            return &o;
    }
    return nullptr;
}

int StandinStockApi::frozen_shares(const std::string& contract) const {
    int n = 0;
    for (const Order& o : orders_)
        if (o.state == State::Queued && !o.buy && get(o.req.ContractCode) == contract) n += o.qty - o.filled;
    return n;
}

double StandinStockApi::frozen_cash() const {
    double v = 0;
    for (const Order& o : orders_) {
        if (o.state != State::Queued || !o.buy) continue;
        const Instrument* i = instrument(get(o.req.ContractCode));
        // A market order (price 0) reserves at the instrument's current price; 100 shares at 10
        // reserve 100 × 10 × 1.001 = 1001.
        double price = o.price > 0 ? o.price : i->price;
        v += (o.qty - o.filled) * price * (1 + fee_rate);
    }
    return v;
}

double StandinStockApi::market_value() const {
    double v = 0;
    // Values every holding at its instrument's current price, including holdings sold down to
    // zero, which add nothing.
    for (const auto& entry : holdings_) v += entry.second.shares * instrument(entry.first)->price;
    return v;
}

bool StandinStockApi::try_fill(Order& o) {
    const std::string contract = get(o.req.ContractCode);
    const Instrument* i = instrument(contract);
    // A limit buy fills only when its limit is at or above the current price, a limit sell only
    // when at or below it; a market order always fills.
    if (o.price > 0 && (o.buy ? o.price < i->price : o.price > i->price)) return false;
    // The fill is all or nothing: the whole remainder trades at the instrument's price, never at
    // the order's limit.
    int qty = o.qty - o.filled;
    double value = qty * i->price;
    double fee = round2(value * fee_rate);
    // operator[] creates the holding on the first fill of a contract, and the fields below are set
    // only then.
    Holding& h = holdings_[contract];
    if (h.contract.empty()) {
        h.exchange = i->exchange;
        h.contract = contract;
        h.first_date = today();
    }
    if (o.buy) {
        cash_ -= value + fee;
        h.shares += qty;
        h.today_buy += qty;
        h.total_buy += qty;
        h.buy_money += value;
        h.cost += value;
    } else {
        // A sell removes cost at the average price: 200 shares costing 2000 (average 10) sold 50
        // at 12 add 100 to closed profit and leave cost 1500 on 150 shares.
        double avg = h.shares ? h.cost / h.shares : 0;
        h.closed_pl += (i->price - avg) * qty;
        h.cost -= avg * qty;
        h.shares -= qty;
        h.total_sell += qty;
        h.sell_money += value;
        cash_ += value - fee;
    }
    fees_ += fee;
    o.fee += fee;
    o.filled = o.qty;
    o.fill_price = i->price;
    o.state = State::Filled;

    // The trade record is kept in trades_; order_events sends trades_.back() as the fill push, and
    // the trade query answers from this list.
    auto t = zeroed<CStockRtnTradeField>();
    put(t.UserId, user_);
    put(t.AccountNo, account());
    // Trades are numbered from 1 in the order they happen, which lets the trade query pick out the
    // trades after a given number.
    put(t.FilledNo, numbered("", static_cast<int>(trades_.size()) + 1));
    put(t.OrderNo, o.order_no);
    put(t.SystemNo, o.system_no);
    put(t.LocalNo, get(o.req.LocalNo));
    put(t.ExchangeCode, i->exchange);
    put(t.TreatyCode, contract);
    put(t.BuySale, o.buy ? "1" : "2");
    put(t.FilledNumber, std::to_string(qty));
    put(t.FilledPrice, fixed(i->price, 3));
    put(t.FilledDate, today());
    put(t.FilledTime, now());
    put(t.Commsion, fixed(fee));
    put(t.OrderNumber, std::to_string(o.qty));
    put(t.OrderPrice, o.price > 0 ? fixed(o.price, 3) : "");
    put(t.DeliveryDate, today());
    put(t.FilledType, "1");
    put(t.OrderType, get(o.req.OrderType));
    put(t.ValidDate, today());
    put(t.AddReduce, get(o.req.OpenCloseFlag));
    put(t.ExchangeTime, today() + " " + now());
    trades_.push_back(t);
    return true;
}

CStockRtnOrderField StandinStockApi::rtn_order(const Order& o) const {
    const std::string contract = get(o.req.ContractCode);
    const Instrument* i = instrument(contract);
    // The holding can be absent when the order has never filled on its contract, so every holding
    // figure below falls back to 0.
    auto it = holdings_.find(contract);
    const Holding* h = it == holdings_.end() ? nullptr : &it->second;
    auto r = zeroed<CStockRtnOrderField>();
    put(r.LocalOrderNo, get(o.req.LocalNo));
    put(r.ExchangeNo, i->exchange);
    put(r.TreatyCode, contract);
    put(r.OrderNo, o.order_no);
    r.OrderNumber = o.qty;
    r.FilledNumber = o.filled;
    r.FilledAdvPrice = o.fill_price;
    r.BuyHoldNumber = h ? h->shares : 0;
    r.BuyHoldOpenPrice = h && h->shares ? h->cost / h->shares : 0;
    r.BuyHoldPrice = i->price;
    put(r.IsCanceled, o.state == State::Cancelled ? "1" : "0");
    r.FilledTotalFee = o.fee;
    r.Status = static_cast<int>(o.state);
    put(r.AccountNo, account());
    put(r.HoldType, "1");
    r.HoldMarginBuy = h ? h->shares * i->price : 0;
    r.CurrPrice = i->price;
    // Floating profit is current value minus remaining cost: 150 shares at 12 against cost 1500
    // give 300.
    r.FloatProfit = h ? h->shares * i->price - h->cost : 0;
    return r;
}

CStockRtnCapitalField StandinStockApi::rtn_capital(const Order& o) const {
    const std::string contract = get(o.req.ContractCode);
    // The order figures are copied from the order push so both records agree on the same order.
    CStockRtnOrderField ord = rtn_order(o);
    double frozen = frozen_cash();
    double value = market_value();
    double cost = 0;
    for (const auto& entry : holdings_) cost += entry.second.cost;
    auto c = zeroed<CStockRtnCapitalField>();
    put(c.ClientNo, user_);
    put(c.AccountNo, account());
    put(c.CurrencyNo, currency);
    // Available cash is cash less what open buy orders reserve; the withdrawable, trade-limit and
    // cross-currency figures below all use this same amount.
    c.Available = cash_ - frozen;
    c.YAvailable = initial_cash;
    c.CanCashOut = cash_ - frozen;
    c.Money = cash_;
    c.FrozenDeposit = frozen;
    c.Fee = fees_;
    c.UnexpiredProfit = value - cost;
    c.TodayTotal = cash_ + value;
    put(c.ExchangeNo, ord.ExchangeNo);
    put(c.TreatyCode, contract);
    put(c.OrderNo, o.order_no);
    c.OrderNumber = ord.OrderNumber;
    c.FilledNumber = ord.FilledNumber;
    c.FilledAdvPrice = ord.FilledAdvPrice;
    c.BuyHoldNumber = ord.BuyHoldNumber;
    c.BuyHoldOpenPrice = ord.BuyHoldOpenPrice;
    c.BuyHoldPrice = ord.BuyHoldPrice;
    put(c.IsCanceled, get(ord.IsCanceled));
    c.FilledTotalFee = ord.FilledTotalFee;
    c.TradeLimit = cash_ - frozen;
    c.FCrossMax = cash_ - frozen;
    return c;
}

CStockRtnPositionField StandinStockApi::position(const Holding& h) const {
    auto p = zeroed<CStockRtnPositionField>();
    put(p.ClientNo, user_);
    put(p.ExchangeCode, h.exchange);
    put(p.ProductCode, h.contract);
    put(p.LongShortPosFlag, "L");
    p.PosCostPrice = h.shares ? h.cost / h.shares : 0;
    int frozen = frozen_shares(h.contract);
    // Sellable shares are held shares less those already promised to open sell orders.
    p.CanSellShares = h.shares - frozen;
    p.TodayBuyShares = h.today_buy;
    p.FrosenShares = frozen;
    p.TotalBuyMoney = h.buy_money;
    p.TotalSellMoney = h.sell_money;
    p.TotalBuyShares = h.total_buy;
    p.TotalSellShares = h.total_sell;
    put(p.FirstPosDate, h.first_date);
    p.ClosePosPL = h.closed_pl;
    // Bought today settles in two days.
    p.T2DeliveryShares = h.today_buy;
    p.NotDeliveryShares = h.today_buy;
    // Shares bought today count as not yet delivered, and the clamp keeps the delivered count from
    // going below zero.
    p.DeliveredShares = h.shares > h.today_buy ? h.shares - h.today_buy : 0;
    return p;
}

template <class R>
R StandinStockApi::order_fields(const Order& o) const {
    auto r = zeroed<R>();
    put(r.UserId, user_);
    put(r.AccountNo, account());
    put(r.SystemNo, o.system_no);
    put(r.LocalNo, get(o.req.LocalNo));
    put(r.OrderNo, o.order_no);
    put(r.ExchangeCode, get(o.req.ExchangeCode));
    put(r.ContractCode, get(o.req.ContractCode));
    put(r.BidAskFlag, get(o.req.BidAskFlag));
    put(r.OrderQty, std::to_string(o.qty));
    put(r.OrderPrice, o.price > 0 ? fixed(o.price, 3) : "");
    put(r.OrderType, get(o.req.OrderType));
    put(r.OrderDate, o.date);
    put(r.OrderTime, o.time);
    put(r.ErrorCode, "0");
    // The state text comes from the order's current state; a refused insert and an accepted insert
    // both overwrite it afterwards.
    put(r.OrderState, state_text(static_cast<int>(o.state)));
    put_terms(r, o.req);
    put(r.ExchangeTime, o.date + " " + o.time);
    return r;
}

CStockRspOrderField StandinStockApi::qry_order(const Order& o) const {
    auto r = order_fields<CStockRspOrderField>(o);
    put(r.FilledQty, std::to_string(o.filled));
    // A filled price is reported only once something has filled, so a queued or cancelled order
    // shows an empty price.
    put(r.FilledPrice, o.filled ? fixed(o.fill_price, 3) : "");
    put(r.CancelUserId, o.state == State::Cancelled ? user_ : "");
    put(r.CancelTime, o.cancel_time);
    return r;
}

template <class R>
StandinStockApi::Outbox StandinStockApi::order_events(void (IStockEvent::*answer)(R*, CStockRspInfoField*, int, bool),
                                                      const R& r, const Order& o, bool filled_now, int reqid) const {
    // The pushes are queued in a fixed order: the request's answer, then the order push, and after
    // a fill the trade, capital and position pushes.
    Outbox out;
    CStockRspInfoField ok = error_record(0, "");
    add(out, answer, &r, ok, reqid, true);
    CStockRtnOrderField ord = rtn_order(o);
    add(out, &IStockEvent::OnRtnOrder, &ord, ok, reqid, true);
    if (!filled_now) return out;
    // trades_.back() is the trade try_fill just appended, so this must run under the same lock
    // straight after the fill; holdings_.at below relies on that fill having created the holding.
    add(out, &IStockEvent::OnRtnTrade, &trades_.back(), ok, reqid, true);
    CStockRtnCapitalField cap = rtn_capital(o);
    add(out, &IStockEvent::OnRtnCapital, &cap, ok, reqid, true);
    CStockRtnPositionField pos = position(holdings_.at(get(o.req.ContractCode)));
    add(out, &IStockEvent::OnRtnPosition, &pos, ok, reqid, true);
    return out;
}

// ---- order requests ------------------------------------------------------------------------------
// Each builds its answers under the account's lock and posts them after it: an answer delivered on
// the requesting thread may place the next request from inside its callback.

bool StandinStockApi::ReqOrderInsert(CStockReqOrderInsertField* req, int reqid) {
    bool result;
    // When answer returns false the request goes no further and the result it set is returned as
    // is.
    if (!answer("ReqOrderInsert", req, reqid, result)) return result;
    std::unique_lock<std::mutex> lock(m_);
    Order o;
    o.req = *req;
    o.date = today();
    o.time = now();
    const std::string contract = get(req->ContractCode);
    const Instrument* i = instrument(contract);
    int refusal = 0;
    std::string why;
    // Checks run in order and the first failure decides the code, so an unknown contract is
    // reported before a bad side or quantity.
    if (user_.empty()) {
        refusal = not_logged_in, why = "log in before placing orders";
    } else if (!i) {
        refusal = unknown_contract, why = "unknown contract " + contract;
    } else if (!parse_side(get(req->BidAskFlag), o.buy)) {
        refusal = bad_side, why = "BidAskFlag must be 1 (buy) or 2 (sell)";
    } else if (!parse_quantity(get(req->OrderQty), o.qty)) {
        refusal = bad_quantity, why = "OrderQty must be a whole number above 0";
    } else if (!parse_price(get(req->OrderPrice), o.price)) {
        refusal = bad_price, why = "OrderPrice must be a number above 0, or empty for the market";
    } else if (!o.buy) {
        auto h = holdings_.find(contract);
        int held = h == holdings_.end() ? 0 : h->second.shares;
        // A sell must fit in held shares not already promised: with 500 held and 300 queued to
        // sell, a sell of 300 is refused.
        if (o.qty > held - frozen_shares(contract)) refusal = not_enough_shares, why = "not enough shares to sell";
    } else if (o.qty * (o.price > 0 ? o.price : i->price) * (1 + fee_rate) > cash_ - frozen_cash()) {
        refusal = not_enough_cash, why = "not enough cash";
    }
    if (refusal) {
        // Zeroing makes order_fields write qty "0" and an empty price; both are then replaced by
        // the request's own text below.
        o.qty = 0;
        o.price = 0;
        auto r = order_fields<CStockRspOrderInsertField>(o);
        // A refused order keeps the request's own text.
        put(r.OrderQty, get(req->OrderQty));
        put(r.OrderPrice, get(req->OrderPrice));
        put(r.ErrorCode, std::to_string(refusal));
        put(r.OrderState, "Refused");
        CStockRspInfoField e = error_record(refusal, why);
        lock.unlock();
        // A refused order is never stored and uses up no order number.
        reply(&IStockEvent::OnRspOrderInsert, r, e, reqid);
        return result;
    }
    // Order and system numbers share one counter, so the two always carry the same number.
    int n = next_no_++;
    o.order_no = numbered("", n);
    o.system_no = numbered("SYS", n);
    orders_.push_back(o);
    Order& placed = orders_.back();
    // Placed orders fill at once when their price allows; otherwise they stay Queued and keep
    // their reservation until modified or cancelled.
    bool filled = try_fill(placed);
    auto r = order_fields<CStockRspOrderInsertField>(placed);
    // The answer reports the order as accepted; its fill follows in the pushes.
    put(r.OrderState, state_text(static_cast<int>(State::Queued)));
    Outbox out = order_events(&IStockEvent::OnRspOrderInsert, r, placed, filled, reqid);
    lock.unlock();
    send(out);
    return result;
}

bool StandinStockApi::ReqOrderModify(CStockReqOrderModifyField* req, int reqid) {
    bool result;
    if (!answer("ReqOrderModify", req, reqid, result)) return result;
    std::unique_lock<std::mutex> lock(m_);
    // Only queued orders can change; filled and cancelled ones are refused with order_not_open.
    Order* o = find(get(req->OrderNo), get(req->SystemNo), get(req->LocalNo));
    int refusal = 0;
    std::string why;
    int qty = 0;
    double price = 0;
    if (!o) {
        refusal = no_such_order, why = "no such order";
    } else if (o->state != State::Queued) {
        refusal = order_not_open, why = "the order is no longer open";
    } else {
        std::string q = get(req->ModifyQty), p = get(req->ModifyPrice);
        // An empty ModifyQty or ModifyPrice keeps the order's current value, so a limit order
        // cannot be turned into a market order here.
        qty = o->qty;
        price = o->price;
        if (!q.empty() && !parse_quantity(q, qty)) {
            refusal = bad_quantity, why = "ModifyQty must be a whole number above 0";
        } else if (!p.empty() && !parse_price(p, price)) {
            refusal = bad_price, why = "ModifyPrice must be a number above 0";
        } else if (!o->buy) {
            const std::string contract = get(o->req.ContractCode);
            // The order's own promised shares are taken out first so the new quantity is checked
            // against the others only, not counted twice.
            int others = frozen_shares(contract) - (o->qty - o->filled);
            auto h = holdings_.find(contract);
            int held = h == holdings_.end() ? 0 : h->second.shares;
            if (qty > held - others) refusal = not_enough_shares, why = "not enough shares to sell";
        } else {
            const Instrument* i = instrument(get(o->req.ContractCode));
            // Likewise the order's own cash reservation is removed before the new quantity and
            // price are checked against free cash.
            double others = frozen_cash() - o->qty * (o->price > 0 ? o->price : i->price) * (1 + fee_rate);
            if (qty * (price > 0 ? price : i->price) * (1 + fee_rate) > cash_ - others)
                refusal = not_enough_cash, why = "not enough cash";
        }
    }
    if (refusal) {
        auto r = zeroed<CStockRspOrderModifyField>();
        put_named_order(r, *req);
        put(r.OrderQty, get(req->ModifyQty));
        put(r.OrderPrice, get(req->ModifyPrice));
        put(r.ErrorCode, std::to_string(refusal));
        // With no order found the state text is empty.
        put(r.OrderState, o ? state_text(static_cast<int>(o->state)) : "");
        CStockRspInfoField e = error_record(refusal, why);
        lock.unlock();
        reply(&IStockEvent::OnRspOrderModify, r, e, reqid);
        return result;
    }
    o->qty = qty;
    o->price = price;
    // The stored request text is rewritten so later answers and queries show the new quantity and
    // price.
    put(o->req.OrderQty, std::to_string(qty));
    put(o->req.OrderPrice, price > 0 ? fixed(price, 3) : "");
    // The answer is built before the fill attempt, so it shows the changed order still open; a
    // fill the new price allows follows in the pushes.
    auto r = order_fields<CStockRspOrderModifyField>(*o);
    bool filled = try_fill(*o);
    Outbox out = order_events(&IStockEvent::OnRspOrderModify, r, *o, filled, reqid);
    lock.unlock();
    send(out);
    return result;
}

bool StandinStockApi::ReqOrderCancel(CStockReqOrderCancelField* req, int reqid) {
    bool result;
    if (!answer("ReqOrderCancel", req, reqid, result)) return result;
    std::unique_lock<std::mutex> lock(m_);
    Order* o = find(get(req->OrderNo), get(req->SystemNo), get(req->LocalNo));
    auto r = zeroed<CStockRspOrderCancelField>();
    // Only queued orders can be cancelled: no match gives no_such_order, a filled or cancelled
    // order gives order_not_open.
    int refusal = !o ? no_such_order : o->state != State::Queued ? order_not_open : 0;
    if (refusal) {
        put_named_order(r, *req);
        put(r.OrderQty, get(req->OrderQty));
        put(r.OrderPrice, get(req->OrderPrice));
        put(r.OrderType, get(req->OrderType));
        put(r.ErrorCode, std::to_string(refusal));
        CStockRspInfoField e =
            error_record(refusal, refusal == no_such_order ? "no such order" : "the order is no longer open");
        lock.unlock();
        reply(&IStockEvent::OnRspOrderCancel, r, e, reqid);
        return result;
    }
    // Once cancelled, the order drops out of frozen_shares and frozen_cash, which frees its shares
    // or cash.
    o->state = State::Cancelled;
    o->cancel_time = today() + " " + now();
    put(r.UserId, user_);
    put(r.AccountNo, account());
    put(r.SystemNo, o->system_no);
    put(r.LocalNo, get(o->req.LocalNo));
    put(r.OrderNo, o->order_no);
    put(r.CancelNo, "C" + o->order_no);
    put(r.ExchangeCode, get(o->req.ExchangeCode));
    put(r.ContractCode, get(o->req.ContractCode));
    put(r.BidAskFlag, get(o->req.BidAskFlag));
    put(r.OrderQty, std::to_string(o->qty));
    put(r.OrderPrice, o->price > 0 ? fixed(o->price, 3) : "");
    put(r.FilledQty, std::to_string(o->filled));
    put(r.CancelledQty, std::to_string(o->qty - o->filled));
    put(r.OrderType, get(o->req.OrderType));
    put(r.CancelledDate, today());
    put(r.CancelledTime, now());
    put(r.ErrorCode, "0");
    // A cancel never fills, so only the answer and the order push are sent.
    Outbox out = order_events(&IStockEvent::OnRspOrderCancel, r, *o, false, reqid);
    lock.unlock();
    send(out);
    return result;
}

// ---- queries -------------------------------------------------------------------------------------

bool StandinStockApi::ReqQryTick(CStockQryTickField* req, int reqid) {
    bool result;
    if (!answer("ReqQryTick", req, reqid, result)) return result;
    std::vector<CStockRspTickField> rows;
    // Answers from the fixed tick table without the account lock; each row gives a price band's
    // lower bound, its tick and decimals.
    for (const TickRow& t : ticks) {
        auto r = zeroed<CStockRspTickField>();
        put(r.UpperTickCode, tick_code);
        put(r.PriceFrom, t.from);
        put(r.UpperTick, t.tick);
        put(r.ProductDot, "1");
        put(r.DotNum, t.decimals);
        put(r.LowerTick, "1");
        rows.push_back(r);
    }
    answer_rows(&IStockEvent::OnRspQryTick, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryOrder(CStockQryOrderField* req, int reqid) {
    bool result;
    if (!answer("ReqQryOrder", req, reqid, result)) return result;
    // An empty OrderNo lists every order in placing order; otherwise only an exact match is
    // listed, so an unknown number gives no rows.
    std::string only = get(req->OrderNo);
    std::vector<CStockRspOrderField> rows;
    {
        std::lock_guard<std::mutex> lock(m_);
        for (const Order& o : orders_)
            if (only.empty() || o.order_no == only) rows.push_back(qry_order(o));
    }
    answer_rows(&IStockEvent::OnRspQryOrder, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryTrade(CStockQryTradeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryTrade", req, reqid, result)) return result;
    // Only trades after lastFilledNo, when given.
    std::string after = get(req->lastFilledNo);
    // atol reads an unreadable or empty text as 0, so then every trade whose number reads above 0
    // is returned; with "3", trades 4 onward come back.
    long from = after.empty() ? 0 : std::atol(after.c_str());
    std::vector<CStockRspTradeField> rows;
    {
        std::lock_guard<std::mutex> lock(m_);
        for (const CStockRtnTradeField& t : trades_)
            if (std::atol(t.FilledNo) > from) rows.push_back(t);
    }
    answer_rows(&IStockEvent::OnRspQryTrade, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryCapital(CStockQryCapitalField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCapital", req, reqid, result)) return result;
    auto c = zeroed<CStockRspCapitalField>();
    {
        std::lock_guard<std::mutex> lock(m_);
        double frozen = frozen_cash();
        double value = market_value();
        double unsettled = 0;
        // Today's trade amounts not yet settled: sells add, buys subtract, so a buy of 100 at 10
        // and a sell of 50 at 12 give -1000 + 600 = -400.
        for (const CStockRtnTradeField& t : trades_) {
            double amount = std::atof(t.FilledNumber) * std::atof(t.FilledPrice);
            unsettled += get(t.BuySale) == "1" ? -amount : amount;
        }
        put(c.UserId, user_);
        put(c.Deposit, fixed(0));
        put(c.Withdraw, fixed(0));
        put(c.TodayTradableFund, fixed(cash_ - frozen));
        put(c.TodayInitialBalance, fixed(initial_cash));
        put(c.TodayRealtimeBalance, fixed(cash_ + value));
        put(c.FrozenFund, fixed(frozen));
        put(c.Commission, fixed(fees_));
        put(c.InitialMargin, fixed(0));
        put(c.YdTradableFund, fixed(initial_cash));
        put(c.YdInitialBalance, fixed(initial_cash));
        put(c.YdFinalBalance, fixed(initial_cash));
        // Profit or loss is cash plus market value less the opening cash, so fees count against
        // it.
        put(c.ProfitLoss, fixed(cash_ + value - initial_cash));
        put(c.CurrencyNo, currency);
        c.CurrencyRate = 1.0;
        c.IntialFund = initial_cash;
        put(c.FundAccountNo, account());
        c.T2DeliveryMoney = unsettled;
        c.TradeLimit = cash_ - frozen;
        c.CanCashOutMoneyAmount = cash_ - frozen;
        c.CrossCurrencyMaxMoneyAmt = cash_ - frozen;
    }
    answer_rows(&IStockEvent::OnRspQryCapital, std::vector<CStockRspCapitalField>{c}, reqid);
    return result;
}

bool StandinStockApi::ReqQryVersion(CStockQryVersionField* req, int reqid) {
    bool result;
    if (!answer("ReqQryVersion", req, reqid, result)) return result;
    auto v = zeroed<CStockRspVersionField>();
    {
        // The version text is shared settings and is read under their own lock, not the account's.
        std::lock_guard<std::mutex> lock(settings().m);
        put(v.Version, settings().version);
        put(v.MustVersion, settings().version);
    }
    put(v.MustUpdate, "0");
    put(v.VersionContent_CN, "模拟交易服务");
    put(v.VersionContent_US, "Stand-in trading service");
    answer_rows(&IStockEvent::OnRspQryVersion, std::vector<CStockRspVersionField>{v}, reqid);
    return result;
}

bool StandinStockApi::ReqQryPosition(CStockQryPositionField* req, int reqid) {
    bool result;
    if (!answer("ReqQryPosition", req, reqid, result)) return result;
    std::vector<CStockRspPositionField> rows;
    {
        std::lock_guard<std::mutex> lock(m_);
        // Holdings sold down to zero stay in the map but are left out of the answer.
        for (const auto& entry : holdings_)
            if (entry.second.shares > 0) rows.push_back(position(entry.second));
    }
    answer_rows(&IStockEvent::OnRspQryPosition, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryCurrency(CStockQryCurrencyField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCurrency", req, reqid, result)) return result;
    // The table is a function-local static, built once on first use.
    static const Currency currencies[] = {
        {"HKD", 1, 1.0, "港币", "Hong Kong Dollar"},
        {"USD", 0, 7.8, "美元", "US Dollar"},
        {"CNY", 0, 1.08, "人民币", "Renminbi"},
    };
    answer_rows(&IStockEvent::OnRspQryCurrency, currency_rows(currencies), reqid);
    return result;
}

bool StandinStockApi::ReqQryExchange(CStockQryExchangeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryExchange", req, reqid, result)) return result;
    std::vector<CStockRspExchangeField> rows;
    for (const Exchange& x : exchanges) {
        auto r = zeroed<CStockRspExchangeField>();
        put(r.ExchangeNo, x.no);
        put(r.ExchangeName, x.name);
        put(r.SettleType, x.settle);
        put(r.NameEN, x.name_en);
        rows.push_back(r);
    }
    answer_rows(&IStockEvent::OnRspQryExchange, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryInstrument(CStockQryInstrumentField* req, int reqid) {
    bool result;
    if (!answer("ReqQryInstrument", req, reqid, result)) return result;
    // One page holds every instrument: a later page is empty.
    std::string exchange = get(req->ExchangeNo);
    std::vector<CStockRspInstrumentField> rows;
    for (const Instrument& i : instruments) {
        // Every instrument fits in page 1, so any later page answers with no rows; an empty
        // ExchangeNo lists all exchanges.
        if (req->PageIndex > 1 || (!exchange.empty() && exchange != i.exchange)) continue;
        auto r = zeroed<CStockRspInstrumentField>();
        put(r.ExchangeNo, i.exchange);
        for (const Exchange& x : exchanges)
            if (std::string(x.no) == i.exchange) put(r.ExchangeName, x.name);
        put(r.CommodityNo, i.code);
        put(r.CommodityName, i.name);
        put(r.CommodityType, "S");
        put(r.CurrencyNo, currency);
        put(r.CurrencyName, "港币");
        r.ProductDot = 1.0;
        r.UpperTick = tick_for(i.price);
        r.SettlePrice = i.price;
        r.DotNum = 3;
        r.LowerTick = 1;
        put(r.UpperTickCode, tick_code);
        put(r.LotSize, std::to_string(i.lot));
        put(r.CommodityFNameEN, i.name_en);
        put(r.CanSell, "1");
        put(r.LastUpdateDay, today());
        rows.push_back(r);
    }
    answer_rows(&IStockEvent::OnRspQryInstrument, rows, reqid);
    return result;
}

}  // namespace standin

namespace Quexlink {

CStockApi* CStockApi::CreateStockApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir) {
    // A null log file name or directory becomes an empty string before the call is recorded and
    // passed on.
    std::string file = pszLogFileName ? pszLogFileName : "";
    std::string dir = pszLogFileDir ? pszLogFileDir : "";
    standin::recorder().note("CStockApi::CreateStockApi", nullptr, 0, 0, {file, dir}, {bRecordLog ? 1 : 0});
    // The object is built with the name of the event interface its callbacks deliver to.
    return standin::make_object<standin::StandinStockApi>("IStockEvent", bRecordLog, file, dir);
}

const char* CStockApi::GetVersion() {
    // The version text is made by the shared helper, which is also given the name under which the
    // call is recorded.
    return standin::version_text<CStockApi>("CStockApi::GetVersion");
}

}  // namespace Quexlink
