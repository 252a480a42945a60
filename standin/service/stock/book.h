// The stock session's book: a small cash account, its orders, fills and holdings, and the records
// the answers show them in. Each stock trades at one fixed price: an order whose limit reaches it (or
// that has no price) fills at once at that price, if the account holds the shares or the cash; any
// other order rests until it is modified into the price or cancelled.
#pragma once

#include <map>
#include <string>

#include "qx/td/QXStockApi.h"
#include "standin/service/book.h"
#include "standin/service/contracts.h"
#include "standin/service/outbox.h"

namespace standin {

struct StockOrder : OrderOf<Quexlink::CStockReqOrderInsertField> {
    const Instrument* instrument = nullptr;
};

struct StockHolding {
    std::string exchange, contract, first_date;
    int shares = 0, today_buy = 0, total_buy = 0, total_sell = 0;
    double cost = 0;  // of the shares held
    double buy_money = 0, sell_money = 0, closed_pl = 0;
};

struct StockBook : BookOf<StockOrder, Quexlink::CStockRtnTradeField> {
    using Spi = Quexlink::IStockEvent;
    using ErrorRecord = Quexlink::CStockRspInfoField;

    StockBook();

    std::map<std::string, StockHolding> holdings;  // by contract
    double cash;
    double fees = 0;
    int next_order = 0;

    // An order's state as the answers write it; a refused order is "Refused".
    static const char* state_text(OrderState s);
    // An order's price as the answers write it: three decimals; none at the market.
    static std::string price_text(const StockOrder& o);

    // Whether the account can carry `o` at `qty` and `price` (0: at the market): the shares a sale
    // needs are held and not promised to other orders, the cash a purchase needs is not promised
    // either (`o` itself may be resting already: what it promises is free for it).
    Refusal can_carry(const StockOrder& o, int qty, double price) const;

    // An insert or modify that took effect: its answer (the order as accepted), then the order's
    // push, then, when it fills, its trade, the capital and the position.
    void placed(StockOrder& o, Outbox<Spi>& out, int reqid);
    void modified(StockOrder& o, Outbox<Spi>& out, int reqid);
    // A cancel that took effect: its answer and the order's push.
    void cancel(StockOrder& o, Outbox<Spi>& out, int reqid);

    // The order as the insert, modify and order-query answers show it.
    template <class R>
    R order_fields(const StockOrder& o) const;
    Quexlink::CStockRspOrderField query_record(const StockOrder& o) const;
    Quexlink::CStockRspCapitalField capital_answer() const;
    Quexlink::CStockRtnPositionField position(const StockHolding& h) const;

private:
    template <class R>
    void took_effect(StockOrder& o, void (Spi::*answer)(R*, ErrorRecord*, int, bool), Outbox<Spi>& out, int reqid);
    // What resting orders other than `except` promise: shares of `contract` to sell, cash to buy.
    int frozen_shares(const std::string& contract, const StockOrder* except = nullptr) const;
    double frozen_cash(const StockOrder* except = nullptr) const;
    double market_value() const;
    // Fills `o` completely at the stock's price when its limit allows; moves cash and holding.
    bool try_fill(StockOrder& o);
    Quexlink::CStockRtnOrderField rtn_order(const StockOrder& o) const;
    Quexlink::CStockRtnCapitalField rtn_capital(const StockOrder& o) const;
};

}  // namespace standin
