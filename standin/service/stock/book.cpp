// The stock book: cash, holdings and what resting orders promise of them, a fill and what it moves,
// and the records the order, position and capital answers show.
#include "standin/service/stock/book.h"

#include <cstdlib>

#include "standin/service/clock.h"
#include "standin/service/stock/reference.h"

namespace standin {

using namespace Quexlink;

namespace {

// Starting cash of every book; the capital answers also report it as the initial, yesterday's and
// opening balances, and profit is measured against it.
constexpr double kInitialCash = 1000000.0;
// Fee as a fraction of traded value (0.1%), charged on buys and sells alike.
constexpr double kFeeRate = 0.001;

const char* account_currency() {
    return stock_listing().currency().no;
}

// The money an order promises: its open quantity at its limit (or the stock's price), with fees.
double promised(const StockOrder& o) {
    // A price of 0 means at the market, so the promise is valued at the stock's current price.
    double price = o.price > 0 ? o.price : o.instrument->price;
    // Only the unfilled part is promised. For example, 100 open shares at a limit of 10.0 promise
    // 100 × 10 × 1.001 = 1001.0.
    return (o.qty - o.filled) * price * (1 + kFeeRate);
}

}  // namespace

StockBook::StockBook() : cash(kInitialCash) {}

const char* StockBook::state_text(OrderState s) {
    return s == OrderState::Working ? "Queued" : s == OrderState::Filled ? "Filled" : "Cancelled";
}

std::string StockBook::price_text(const StockOrder& o) {
    return o.price > 0 ? fixed(o.price, 3) : "";
}

// Counts only working sell orders of this contract. Buys and finished orders promise no shares.
int StockBook::frozen_shares(const std::string& contract, const StockOrder* except) const {
    int n = 0;
    for (const StockOrder& o : orders)
        if (&o != except && o.state == OrderState::Working && !o.buy && o.instrument->code == contract)
            n += o.qty - o.filled;
    return n;
}

// Counts only working buys, each valued by promised(). A resting sell never freezes cash.
double StockBook::frozen_cash(const StockOrder* except) const {
    double v = 0;
    for (const StockOrder& o : orders)
        if (&o != except && o.state == OrderState::Working && o.buy) v += promised(o);
    return v;
}

double StockBook::market_value() const {
    double v = 0;
    // Each holding is valued at its instrument's single fixed price.
    for (const auto& entry : holdings) v += entry.second.shares * find_instrument(entry.first, "")->price;
    return v;
}

// Passing the order itself as `except` means a resting order being modified does not compete with
// its own earlier promise.
Refusal StockBook::can_carry(const StockOrder& o, int qty, double price) const {
    if (!o.buy) {
        auto h = holdings.find(o.instrument->code);
        int held = h == holdings.end() ? 0 : h->second.shares;
        // Shares free to sell are those held minus those promised to other resting sells. For
        // example, 300 held with 100 promised elsewhere allows a sale of at most 200.
        if (qty > held - frozen_shares(o.instrument->code, &o)) return refuse::not_enough_shares();
    } else if (qty * (price > 0 ? price : o.instrument->price) * (1 + kFeeRate) > cash - frozen_cash(&o)) {
        // Unlike promised(), the fee here is not rounded, matching how frozen_cash() values
        // resting buys.
        return refuse::not_enough_cash();
    }
    return {};
}

bool StockBook::try_fill(StockOrder& o) {
    const Instrument* i = o.instrument;
    // A limit buy below the price, or a limit sell above it, rests. For example, with a price of
    // 10.0, a buy at 9.5 or a sell at 10.5 does not fill; a price of 0 always fills.
    if (o.price > 0 && (o.buy ? o.price < i->price : o.price > i->price)) return false;
    int qty = o.qty;  // a resting order has no fill yet
    double value = qty * i->price;
    // The fee is rounded to two decimals, while the cash check used the unrounded rate.
    double fee = rounded(value * kFeeRate, 2);
    // operator[] creates the holding on the first fill of a contract; an empty contract marks that
    // new entry, so its identity and first date are set only once.
    StockHolding& h = holdings[i->code];
    if (h.contract.empty()) {
        h.exchange = i->exchange;
        h.contract = i->code;
        h.first_date = today();
    }
    if (o.buy) {
        // A buy pays the fee on top of the value; a sale below has it deducted from the proceeds.
        cash -= value + fee;
        h.shares += qty;
        h.today_buy += qty;
        h.total_buy += qty;
        h.buy_money += value;
        h.cost += value;
    } else {
        // Cost falls by the average per share sold, so the remaining shares keep their average.
        // For example, 200 shares costing 2000 (average 10) selling 50 at 12 add 100 to closed_pl
        // and leave 150 shares costing 1500.
        double avg = h.shares ? h.cost / h.shares : 0;
        h.closed_pl += (i->price - avg) * qty;
        h.cost -= avg * qty;
        h.shares -= qty;
        h.total_sell += qty;
        h.sell_money += value;
        cash += value - fee;
    }
    fees += fee;
    o.fee += fee;
    o.filled = o.qty;
    o.fill_price = i->price;
    o.state = OrderState::Filled;

    auto t = zeroed<CStockRtnTradeField>();
    // Fill numbers count from 1 in the order fills happen; took_effect sends fills.back(), so the
    // new record must be pushed last.
    put_fill(t, o, numbered("", static_cast<int>(fills.size()) + 1));
    put(t.ExchangeCode, i->exchange);
    put(t.TreatyCode, i->code);
    put(t.FilledPrice, fixed(i->price, 3));
    put(t.OrderPrice, price_text(o));
    put(t.OrderType, get(o.placed.OrderType));
    put(t.DeliveryDate, today());
    put(t.ExchangeTime, today() + " " + now());
    fills.push_back(t);
    return true;
}

CStockRtnOrderField StockBook::rtn_order(const StockOrder& o) const {
    const Instrument* i = o.instrument;
    auto it = holdings.find(i->code);
    // A contract never traded has no holding, and the holding fields then read 0.
    const StockHolding* h = it == holdings.end() ? nullptr : &it->second;
    auto r = zeroed<CStockRtnOrderField>();
    put(r.LocalOrderNo, o.local_no);
    put(r.ExchangeNo, i->exchange);
    put(r.TreatyCode, i->code);
    put(r.OrderNo, o.order_no);
    r.OrderNumber = o.qty;
    r.FilledNumber = o.filled;
    r.FilledAdvPrice = o.fill_price;
    r.BuyHoldNumber = h ? h->shares : 0;
    // The average cost per held share, guarded against dividing by zero once a holding is sold
    // out.
    r.BuyHoldOpenPrice = h && h->shares ? h->cost / h->shares : 0;
    r.BuyHoldPrice = i->price;
    put(r.IsCanceled, o.state == OrderState::Cancelled ? "1" : "0");
    r.FilledTotalFee = o.fee;
    // 0 queued, 1 filled, 2 cancelled
    r.Status = o.state == OrderState::Working ? 0 : o.state == OrderState::Filled ? 1 : 2;
    put(r.AccountNo, account);
    put(r.HoldType, "1");
    r.HoldMarginBuy = h ? h->shares * i->price : 0;
    r.CurrPrice = i->price;
    r.FloatProfit = h ? h->shares * i->price - h->cost : 0;
    return r;
}

CStockRtnCapitalField StockBook::rtn_capital(const StockOrder& o) const {
    // The order's own figures are copied from its push record so the two records agree.
    CStockRtnOrderField ord = rtn_order(o);
    double frozen = frozen_cash();
    double value = market_value();
    double cost = 0;
    for (const auto& entry : holdings) cost += entry.second.cost;
    auto c = zeroed<CStockRtnCapitalField>();
    put(c.ClientNo, user);
    put(c.AccountNo, account);
    put(c.CurrencyNo, account_currency());
    // Available, withdrawable and trade limit all equal cash not promised to resting buys.
    c.Available = cash - frozen;
    c.YAvailable = kInitialCash;
    c.CanCashOut = cash - frozen;
    c.Money = cash;
    c.FrozenDeposit = frozen;
    c.Fee = fees;
    // Unrealised profit is the market value of all holdings minus their remaining cost.
    c.UnexpiredProfit = value - cost;
    c.TodayTotal = cash + value;
    put(c.ExchangeNo, ord.ExchangeNo);
    put(c.TreatyCode, o.instrument->code);
    put(c.OrderNo, o.order_no);
    c.OrderNumber = ord.OrderNumber;
    c.FilledNumber = ord.FilledNumber;
    c.FilledAdvPrice = ord.FilledAdvPrice;
    c.BuyHoldNumber = ord.BuyHoldNumber;
    c.BuyHoldOpenPrice = ord.BuyHoldOpenPrice;
    c.BuyHoldPrice = ord.BuyHoldPrice;
    put(c.IsCanceled, get(ord.IsCanceled));
    c.FilledTotalFee = ord.FilledTotalFee;
    c.TradeLimit = cash - frozen;
    c.FCrossMax = cash - frozen;
    return c;
}

CStockRtnPositionField StockBook::position(const StockHolding& h) const {
    auto p = zeroed<CStockRtnPositionField>();
    put(p.ClientNo, user);
    put(p.ExchangeCode, h.exchange);
    put(p.ProductCode, h.contract);
    put(p.LongShortPosFlag, "L");
    p.PosCostPrice = h.shares ? h.cost / h.shares : 0;
    int frozen = frozen_shares(h.contract);
    // Shares promised to resting sells are reported frozen and are not counted as sellable.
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
    // Shares beyond today's purchases count as delivered; never below 0.
    p.DeliveredShares = h.shares > h.today_buy ? h.shares - h.today_buy : 0;
    return p;
}

template <class R>
R StockBook::order_fields(const StockOrder& o) const {
    auto r = zeroed<R>();
    put_order(r, o, state_text(o.state));
    put(r.ExchangeCode, get(o.placed.ExchangeCode));
    put(r.ContractCode, get(o.placed.ContractCode));
    put(r.BidAskFlag, get(o.placed.BidAskFlag));
    put(r.OrderPrice, price_text(o));
    put(r.OrderType, get(o.placed.OrderType));
    return r;
}

// The template is defined in this file; this explicit instantiation lets code elsewhere build the
// insert answer record.
template CStockRspOrderInsertField StockBook::order_fields<CStockRspOrderInsertField>(const StockOrder&) const;

CStockRspOrderField StockBook::query_record(const StockOrder& o) const {
    auto r = order_fields<CStockRspOrderField>(o);
    put(r.FilledQty, std::to_string(o.filled));
    put(r.FilledPrice, o.filled ? fixed(o.fill_price, 3) : "");
    put(r.CancelUserId, o.state == OrderState::Cancelled ? user : "");
    put(r.CancelTime, o.cancel_time);
    return r;
}

CStockRspCapitalField StockBook::capital_answer() const {
    double frozen = frozen_cash();
    double value = market_value();
    double unsettled = 0;
    for (const CStockRtnTradeField& t : fills) {
        // Quantity and price are read back from the text fields of the stored fill records.
        double amount = std::atof(t.FilledNumber) * std::atof(t.FilledPrice);
        // Fills whose BuySale reads "1" count negative and the rest positive, so the sum nets
        // money out against money in.
        unsettled += get(t.BuySale) == "1" ? -amount : amount;
    }
    auto c = zeroed<CStockRspCapitalField>();
    put(c.UserId, user);
    put(c.Deposit, fixed(0));
    put(c.Withdraw, fixed(0));
    put(c.TodayTradableFund, fixed(cash - frozen));
    put(c.TodayInitialBalance, fixed(kInitialCash));
    put(c.TodayRealtimeBalance, fixed(cash + value));
    put(c.FrozenFund, fixed(frozen));
    put(c.Commission, fixed(fees));
    put(c.InitialMargin, fixed(0));
    put(c.YdTradableFund, fixed(kInitialCash));
    put(c.YdInitialBalance, fixed(kInitialCash));
    put(c.YdFinalBalance, fixed(kInitialCash));
    put(c.ProfitLoss, fixed(cash + value - kInitialCash));
    put(c.CurrencyNo, account_currency());
    c.CurrencyRate = 1.0;
    c.IntialFund = kInitialCash;
    put(c.FundAccountNo, account);
    c.T2DeliveryMoney = unsettled;
    c.TradeLimit = cash - frozen;
    c.CanCashOutMoneyAmount = cash - frozen;
    c.CrossCurrencyMaxMoneyAmt = cash - frozen;
    return c;
}

template <class R>
void StockBook::took_effect(StockOrder& o, void (Spi::*answer)(R*, ErrorRecord*, int, bool), Outbox<Spi>& out,
                            int reqid) {
    // The answer shows the order as accepted, before its fill.
    auto r = order_fields<R>(o);
    bool filled = try_fill(o);
    ErrorRecord ok = error_record<ErrorRecord>();
    add(out, answer, &r, ok, reqid, true);
    // Built after the fill attempt, so the push shows the order filled or still queued.
    CStockRtnOrderField ord = rtn_order(o);
    add(out, &Spi::OnRtnOrder, &ord, ok, reqid, true);
    // A resting order sends only the answer and the order push; cash and holdings have not moved.
    if (!filled) return;
    add(out, &Spi::OnRtnTrade, &fills.back(), ok, reqid, true);
    CStockRtnCapitalField cap = rtn_capital(o);
    add(out, &Spi::OnRtnCapital, &cap, ok, reqid, true);
    // at() cannot miss here because try_fill created the holding before reporting a fill.
    CStockRtnPositionField pos = position(holdings.at(o.instrument->code));
    add(out, &Spi::OnRtnPosition, &pos, ok, reqid, true);
}

void StockBook::placed(StockOrder& o, Outbox<Spi>& out, int reqid) {
    took_effect(o, &Spi::OnRspOrderInsert, out, reqid);
}

void StockBook::modified(StockOrder& o, Outbox<Spi>& out, int reqid) {
    took_effect(o, &Spi::OnRspOrderModify, out, reqid);
}

void StockBook::cancel(StockOrder& o, Outbox<Spi>& out, int reqid) {
    // The state is set first so the push below reports status 2 and IsCanceled "1". No cash or
    // shares are released explicitly: the frozen sums only count working orders.
    o.state = OrderState::Cancelled;
    o.cancel_time = today() + " " + now();
    auto r = zeroed<CStockRspOrderCancelField>();
    // The cancel is numbered as the order number prefixed with "C".
    put_cancel(r, o, "C" + o.order_no);
    put(r.ExchangeCode, get(o.placed.ExchangeCode));
    put(r.ContractCode, get(o.placed.ContractCode));
    put(r.BidAskFlag, get(o.placed.BidAskFlag));
    put(r.OrderPrice, price_text(o));
    put(r.OrderType, get(o.placed.OrderType));
    ErrorRecord ok = error_record<ErrorRecord>();
    add(out, &Spi::OnRspOrderCancel, &r, ok, reqid, true);
    CStockRtnOrderField ord = rtn_order(o);
    add(out, &Spi::OnRtnOrder, &ord, ok, reqid, true);
}

}  // namespace standin
