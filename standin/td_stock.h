// The stand-in's stock library object: a small brokerage account whose orders fill against fixed prices.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qx/td/QXStockApi.h"
#include "standin/target.h"
#include "standin/td_common.h"

namespace standin {

using StockTarget = TargetOf<Quexlink::IStockEvent>;

class StandinStockApi final : public TradingObject<Quexlink::CStockApi, Quexlink::IStockEvent> {
public:
    StandinStockApi(bool log, const std::string& file, const std::string& dir);

    void Reserved0() override;

#define QX_REQ_DECL(N, R) bool Req##N(Quexlink::R* req, int reqid) override;
    QX_REQ_DECL(OrderInsert, CStockReqOrderInsertField)
    QX_REQ_DECL(OrderModify, CStockReqOrderModifyField)
    QX_REQ_DECL(OrderCancel, CStockReqOrderCancelField)
    QX_REQ_DECL(QryTick, CStockQryTickField)
    QX_REQ_DECL(QryOrder, CStockQryOrderField)
    QX_REQ_DECL(QryTrade, CStockQryTradeField)
    QX_REQ_DECL(QryCapital, CStockQryCapitalField)
    QX_REQ_DECL(QryVersion, CStockQryVersionField)
    QX_REQ_DECL(QryPosition, CStockQryPositionField)
    QX_REQ_DECL(QryCurrency, CStockQryCurrencyField)
    QX_REQ_DECL(QryExchange, CStockQryExchangeField)
    QX_REQ_DECL(QryInstrument, CStockQryInstrumentField)
#undef QX_REQ_DECL

private:
    enum class State { Queued, Filled, Cancelled };

    struct Order {
        Quexlink::CStockReqOrderInsertField req;  // as placed, with price and quantity as modified
        std::string system_no, order_no, date, time, cancel_time;
        bool buy = true;
        int qty = 0;
        double price = 0;  // 0: at the market
        int filled = 0;
        double fill_price = 0;
        double fee = 0;
        State state = State::Queued;
    };

    struct Holding {
        std::string exchange, contract, first_date;
        int shares = 0, today_buy = 0, total_buy = 0, total_sell = 0;
        double cost = 0;  // of the shares held
        double buy_money = 0, sell_money = 0, closed_pl = 0;
    };

    // Fills `o` completely at the contract's price when its limit allows; updates cash and holding.
    bool try_fill(Order& o);
    // The answer `r` to a request that changed `o`, the order's push, then, when it just filled,
    // its trade, the capital and the position.
    template <class R>
    Outbox order_events(void (Quexlink::IStockEvent::*answer)(R*, Quexlink::CStockRspInfoField*, int, bool), const R& r,
                        const Order& o, bool filled_now, int reqid) const;
    Order* find(const std::string& order_no, const std::string& system_no, const std::string& local_no);
    int frozen_shares(const std::string& contract) const;
    double frozen_cash() const;

    Quexlink::CStockRtnOrderField rtn_order(const Order& o) const;
    Quexlink::CStockRtnCapitalField rtn_capital(const Order& o) const;
    Quexlink::CStockRtnPositionField position(const Holding& h) const;
    // The order as the insert, modify and order-query answers show it.
    template <class R>
    R order_fields(const Order& o) const;
    Quexlink::CStockRspOrderField qry_order(const Order& o) const;
    double market_value() const;

    std::mutex m_;  // the account below; requests may come from several Python threads
    std::vector<Order> orders_;
    std::vector<Quexlink::CStockRtnTradeField> trades_;
    std::map<std::string, Holding> holdings_;  // by contract
    double cash_;
    double fees_ = 0;
    int next_no_ = 1;
};

}  // namespace standin
