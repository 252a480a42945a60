// The futures session's book: its orders, fills, net holdings and money, and the records the
// answers show them in. Each contract trades at one fixed price: a limit order that reaches it, or a
// market order, fills at once at that price; any other order stays open until it is modified into
// the price or cancelled.
#pragma once

#include <map>
#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/service/book.h"
#include "standin/service/contracts.h"
#include "standin/service/outbox.h"

namespace standin {

struct FutureOrder : OrderOf<Quexlink::CFutureReqOrderInsertField> {
    const Contract* contract = nullptr;
    bool market = false;
    std::string cancel_no;
};

// Net holding of one contract: positive long, negative short.
struct FutureHolding {
    int qty = 0;
    double avg = 0;
    std::string match_date, match_no;
};

struct FutureBook : BookOf<FutureOrder, Quexlink::CFutureRspTradeField> {
    using Spi = Quexlink::IFutureEvent;
    using ErrorRecord = Quexlink::CFutureRspInfoField;

    std::map<const Contract*, FutureHolding> holdings;
    double realized = 0;
    double fees = 0;
    int next_order = 0, next_fill = 0, next_cancel = 0, next_local = 0, sequence = 0;

    // An order's state as the answers write it; a refused order is "5".
    static const char* state_text(OrderState s);
    // An order's price as the answers write it: at the contract's decimals; a market order's as
    // the request gave it.
    static std::string price_text(const FutureOrder& o);

    double margin() const;
    double floating() const;
    double balance() const;
    double available() const;

    // The account carries any order: margin is not checked.
    Refusal can_carry(const FutureOrder&, int, double) const { return {}; }

    // An insert or modify that took effect: its answer, the order's push, then its fill when it
    // reaches the contract's price.
    void placed(FutureOrder& o, Outbox<Spi>& out, int reqid);
    void modified(FutureOrder& o, Outbox<Spi>& out, int reqid);
    // A cancel that took effect: its answer and the order's push.
    void cancel(FutureOrder& o, Outbox<Spi>& out, int reqid);

    // Order and holding of one contract in the record the order, position and total-position
    // answers share. `o` may be null (a holding without an order).
    Quexlink::CFutureRtnOrderField order_record(const FutureOrder* o, const Contract& c);
    Quexlink::CFutureRspOrderField query_record(const FutureOrder& o) const;
    Quexlink::CFutureRspCapitalField capital_answer() const;
    Quexlink::CFutureRspPositionField position_answer(const Contract& c, const FutureHolding& h) const;

private:
    // The order as the insert, modify and order-query answers show it.
    template <class R>
    R order_fields(const FutureOrder& o) const;
    Quexlink::CFutureRspOrderInsertField insert_record(const FutureOrder& o) const;
    Quexlink::CFutureRtnCapitalField capital_push(const FutureOrder& o);
    void took_effect(FutureOrder& o,
                     void (Spi::*answer)(Quexlink::CFutureRspOrderInsertField*, ErrorRecord*, int, bool),
                     Outbox<Spi>& out, int reqid);
    // Fills the whole order at the contract's price: the trade, then money and holding.
    void fill(FutureOrder& o, Outbox<Spi>& out, int reqid);
};

// The money of the futures account.
extern const double kFutureInitialFund;

}  // namespace standin
