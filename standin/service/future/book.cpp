// The futures book: money and holdings, a fill and what it moves, and the records the order,
// position and capital answers show.
#include "standin/service/future/book.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "standin/service/clock.h"
#include "standin/service/future/reference.h"

namespace standin {

using namespace Quexlink;

// Every money figure starts from this fund. With no fills, fees, realized profit and margin are
// all zero, so balance() and available() both return exactly this amount. The capital answers also
// report it as each "yesterday" and initial figure.
const double kFutureInitialFund = 1000000.0;

namespace {

// The capital push and the capital answer both take their currency code from the listing's
// currency, the same one the reference answers report.
const char* account_currency() {
    return future_listing().currency().no;
}

}  // namespace

// Working writes "1" and Filled writes "3". Any other state, Cancelled included, falls through to
// "4".
const char* FutureBook::state_text(OrderState s) {
    return s == OrderState::Working ? "1" : s == OrderState::Filled ? "3" : "4";
}

// A market order echoes the request's own OrderPrice text unchanged. A limit order's price is
// formatted at its commodity's decimals, so 72.5 with 2 decimals writes "72.50".
std::string FutureBook::price_text(const FutureOrder& o) {
    return o.market ? get(o.placed.OrderPrice) : fixed(o.price, o.contract->commodity->decimals);
}

// Longs and shorts both add margin. Each holding adds its absolute lots times the contract's
// per-lot margin, so -3 lots at 5000 adds 15000. Entries left at qty 0 by a close, or created by a
// holdings[&c] lookup, add nothing.
double FutureBook::margin() const {
    double sum = 0;
    for (const auto& h : holdings) sum += std::abs(h.second.qty) * h.first->margin;
    return sum;
}

// The signed qty makes a short profit when the price falls. For example, -2 lots, avg 70, price
// 68, multiplier 1000 gives -2 * -2 * 1000 = 4000.
double FutureBook::floating() const {
    double p = 0;
    for (const auto& h : holdings) p += h.second.qty * (h.first->price - h.second.avg) * h.first->commodity->multiplier;
    return p;
}

// Floating profit is excluded here. Balance moves only when a close realises profit or a fill
// charges a fee.
double FutureBook::balance() const {
    return kFutureInitialFund + realized - fees;
}

// Nothing refuses an order for lack of funds (can_carry always returns no refusal), so this result
// can go below zero.
double FutureBook::available() const {
    return balance() + floating() - margin();
}

// holdings[&c] inserts an empty holding for a contract that has none, which is why this method is
// not const. A contract with no holding gets zero quantity, price and margin fields. With a null
// order, the order fields stay zeroed and only IsCanceled is written.
CFutureRtnOrderField FutureBook::order_record(const FutureOrder* o, const Contract& c) {
    auto r = zeroed<CFutureRtnOrderField>();
    const FutureHolding& h = holdings[&c];
    if (o) {
        put(r.LocalNo, o->local_no);
        put(r.OrderNo, o->order_no);
        r.OrderQty = o->qty;
        r.FilledQty = o->filled;
        r.FilledAvgPrice = o->fill_price;
        r.FilledTotalFee = o->fee;
        put(r.IsCanceled, o->state == OrderState::Cancelled ? "1" : "0");
    } else {
        put(r.IsCanceled, "0");
    }
    put(r.ExchangeCode, c.commodity->exchange);
    put(r.ContractCode, code_of(c));
    double lots = std::abs(h.qty);
    // The holding is net, so at most one of the long or short sides is filled in. A flat holding
    // leaves both at zero.
    if (h.qty > 0) {
        r.LongPositionQty = h.qty;
        r.LongPosAveragePrx = r.CNLongPosAveragePrx = h.avg;
        r.LongPosMargin = lots * c.margin;
    } else if (h.qty < 0) {
        r.ShortPositionQty = -h.qty;
        r.ShortPosAveragePrx = r.CNShortPosAveragePrx = h.avg;
        r.ShortPosMargin = lots * c.margin;
    }
    // One counter serves every record built here, for fill pushes, order pushes and position
    // queries alike. SequenceNo therefore rises across the whole session, not per order.
    r.SequenceNo = ++sequence;
    put(r.AccountNo, account);
    put(r.PositionType, "1");
    r.CurrPrice = c.price;
    // This is the same formula as floating(), applied to this contract alone.
    r.ProfitLoss = h.qty * (c.price - h.avg) * c.commodity->multiplier;
    return r;
}

template <class R>
R FutureBook::order_fields(const FutureOrder& o) const {
    auto r = zeroed<R>();
    put_order(r, o, state_text(o.state));
    put(r.ExchangeCode, o.contract->commodity->exchange);
    put(r.ContractCode, code_of(*o.contract));
    put(r.BidAskFlag, o.buy ? "1" : "2");
    put(r.OrderPrice, price_text(o));
    put(r.OrderType, o.market ? "2" : "1");
    return r;
}

CFutureRspOrderInsertField FutureBook::insert_record(const FutureOrder& o) const {
    auto r = order_fields<CFutureRspOrderInsertField>(o);
    put(r.OrdSourceType, o.placed.IsProgram ? "1" : "0");
    put(r.Tag50, get(o.placed.Tag50));
    return r;
}

// FilledPrice stays empty until something has filled. CancelUserId and CancelTime are set by
// cancel(), so they are blank for an order that is still open.
CFutureRspOrderField FutureBook::query_record(const FutureOrder& o) const {
    auto r = order_fields<CFutureRspOrderField>(o);
    put(r.FilledQty, std::to_string(o.filled));
    put(r.FilledPrice, o.filled ? fixed(o.fill_price, o.contract->commodity->decimals) : "");
    put(r.CancelUserId, o.state == OrderState::Cancelled ? user : "");
    put(r.CancelTime, o.cancel_time);
    return r;
}

// fill() calls this only after fees, realized profit and the holding have been updated, so the
// push shows the account after the trade. TodayTotal is balance plus floating profit.
CFutureRtnCapitalField FutureBook::capital_push(const FutureOrder& o) {
    auto r = zeroed<CFutureRtnCapitalField>();
    const Contract& c = *o.contract;
    const FutureHolding& h = holdings[&c];
    put(r.ClientNo, user);
    put(r.AccountNo, account);
    put(r.CurrencyNo, account_currency());
    r.Available = available();
    r.YAvailable = kFutureInitialFund;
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

CFutureRspCapitalField FutureBook::capital_answer() const {
    auto r = zeroed<CFutureRspCapitalField>();
    put(r.UserId, user);
    put(r.Deposit, fixed(0));
    put(r.Withdraw, fixed(0));
    put(r.TodayTradableFund, fixed(available()));
    put(r.TodayInitialBalance, fixed(kFutureInitialFund));
    put(r.TodayRealtimeBalance, fixed(balance() + floating()));
    put(r.FrozenFund, fixed(0));
    put(r.Commission, fixed(fees));
    put(r.InitialMargin, fixed(margin()));
    put(r.YdTradableFund, fixed(kFutureInitialFund));
    put(r.YdInitialBalance, fixed(kFutureInitialFund));
    put(r.YdFinalBalance, fixed(kFutureInitialFund));
    put(r.ProfitLoss, fixed(realized + floating()));
    put(r.CurrencyNo, account_currency());
    r.CurrencyRate = 1.0;
    r.MaintenanceMargin = margin();
    r.IntialFund = kFutureInitialFund;
    put(r.FundAccountNo, account);
    r.CanCashOutMoneyAmount = available();
    return r;
}

CFutureRspPositionField FutureBook::position_answer(const Contract& c, const FutureHolding& h) const {
    const Currency& cur = future_listing().currency();
    auto r = zeroed<CFutureRspPositionField>();
    put(r.MatchDate, h.match_date);
    put(r.MatchNo, h.match_no);
    put(r.ClientNo, user);
    put(r.ExchangeNo, c.commodity->exchange);
    put(r.CommodityNo, c.commodity->no);
    put(r.ContractNo, c.month);
    // Any quantity that is not above zero writes "2".
    put(r.Direct, h.qty > 0 ? "1" : "2");
    r.HoldVol = std::abs(h.qty);
    r.HoldPrice = h.avg;
    put(r.CurrencyNo, cur.no);
    put(r.Account, account);
    put(r.HoldType, "1");
    put(r.ExchangeName, future_listing().exchange(c.commodity->exchange).name);
    put(r.CurrencyName, cur.name);
    put(r.ContCode, code_of(c));
    r.HoldMargin = std::abs(h.qty) * c.margin;
    return r;
}

// The whole quantity fills at the contract's price, with a fee of the contract's per-lot fee times
// qty. The trade record is stored in fills before the push, because the push points at
// fills.back().
void FutureBook::fill(FutureOrder& o, Outbox<Spi>& out, int reqid) {
    const Contract& c = *o.contract;
    o.filled = o.qty;
    o.fill_price = c.price;
    o.fee = o.qty * c.fee;
    o.state = OrderState::Filled;
    fees += o.fee;

    auto t = zeroed<CFutureRspTradeField>();
    // The counter is pre-incremented, so the first fill's number is built from 1.
    std::string fill_no = numbered("FIL", ++next_fill);
    put_fill(t, o, fill_no);
    put(t.ExchangeCode, c.commodity->exchange);
    put(t.TreatyCode, code_of(c));
    put(t.FilledPrice, fixed(c.price, c.commodity->decimals));
    put(t.OrderPrice, price_text(o));
    put(t.OrderType, o.market ? "2" : "1");
    fills.push_back(t);

    // The holding is net: a fill against it closes first and realises the difference.
    FutureHolding& h = holdings[&c];
    int signed_qty = o.buy ? o.qty : -o.qty;
    // A flat holding, or a fill on the holding's side, averages in by weight. Long 2 at 70 plus a
    // buy of 3 at 72 gives (140 + 216) / 5 = 71.2 on 5 lots. From flat, the average is simply the
    // fill price.
    if (h.qty == 0 || (h.qty > 0) == (signed_qty > 0)) {
        h.avg = (h.avg * std::abs(h.qty) + c.price * o.qty) / (std::abs(h.qty) + o.qty);
        h.qty += signed_qty;
    } else {
        // Only the overlapping lots realise profit. Take long 2 at avg 70, then a sell of 5 at 72
        // with multiplier 1000: closing is 2 and realized grows by 2 * 2 * 1000 = 4000. The
        // quantity becomes -3 and the average becomes 72. A sell of 1 instead leaves long 1 with
        // the average unchanged at 70.
        int closing = std::min(std::abs(h.qty), o.qty);
        realized += closing * (c.price - h.avg) * c.commodity->multiplier * (h.qty > 0 ? 1 : -1);
        h.qty += signed_qty;
        if (h.qty == 0)
            h.avg = 0;
        else if ((h.qty > 0) == (signed_qty > 0))
            h.avg = c.price;  // turned over: the rest opens at the fill price
    }
    // The position answers report the most recent fill of this contract as its match.
    h.match_date = today();
    h.match_no = fill_no;

    // The callbacks are queued in the order trade, capital, position, each with the last flag set.
    // Nothing is posted until the caller sends the outbox.
    ErrorRecord ok = error_record<ErrorRecord>();
    add(out, &Spi::OnRtnTrade, &fills.back(), ok, reqid, true);
    auto cap = capital_push(o);
    add(out, &Spi::OnRtnCapital, &cap, ok, reqid, true);
    auto pos = order_record(&o, c);
    add(out, &Spi::OnRtnPosition, &pos, ok, reqid, true);
}

void FutureBook::took_effect(FutureOrder& o,
                             void (Spi::*answer)(CFutureRspOrderInsertField*, ErrorRecord*, int, bool),
                             Outbox<Spi>& out, int reqid) {
    ErrorRecord ok = error_record<ErrorRecord>();
    auto r = insert_record(o);
    add(out, answer, &r, ok, reqid, true);
    auto pushed = order_record(&o, *o.contract);
    add(out, &Spi::OnRtnOrder, &pushed, ok, reqid, true);
    // A market order always fills. A buy limit fills at or above the contract's price and a sell
    // limit at or below it. A buy at 71 against a price of 72 stays Working until it is modified
    // or cancelled.
    bool crosses = o.market || (o.buy ? o.price >= o.contract->price : o.price <= o.contract->price);
    if (crosses) fill(o, out, reqid);
}

void FutureBook::placed(FutureOrder& o, Outbox<Spi>& out, int reqid) {
    took_effect(o, &Spi::OnRspOrderInsert, out, reqid);
}

void FutureBook::modified(FutureOrder& o, Outbox<Spi>& out, int reqid) {
    took_effect(o, &Spi::OnRspOrderModify, out, reqid);
}

// State, cancel number and time are set first, so later order queries and pushes show the cancel.
// Holdings and money are left untouched.
void FutureBook::cancel(FutureOrder& o, Outbox<Spi>& out, int reqid) {
    o.state = OrderState::Cancelled;
    o.cancel_no = numbered("CXL", ++next_cancel);
    o.cancel_time = now();
    auto r = zeroed<CFutureRspOrderCancelField>();
    put_cancel(r, o, o.cancel_no);
    put(r.ExchangeCode, o.contract->commodity->exchange);
    put(r.ContractCode, code_of(*o.contract));
    put(r.BidAskFlag, o.buy ? "1" : "2");
    put(r.OrderPrice, price_text(o));
    put(r.OrderType, o.market ? "2" : "1");
    put(r.OrdSourceType, o.placed.IsProgram ? "1" : "0");
    put(r.Tag50, get(o.placed.Tag50));
    ErrorRecord ok = error_record<ErrorRecord>();
    add(out, &Spi::OnRspOrderCancel, &r, ok, reqid, true);
    auto pushed = order_record(&o, *o.contract);
    add(out, &Spi::OnRtnOrder, &pushed, ok, reqid, true);
}

}  // namespace standin
