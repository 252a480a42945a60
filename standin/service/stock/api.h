// The stand-in's stock library object: the session and reference requests of the trading-object
// template, and the orders and account queries answered from the session's book.
#pragma once

#include <string>

#include "qx/td/QXStockApi.h"
#include "standin/service/stock/book.h"
#include "standin/service/trading_object.h"

namespace standin {

class StandinStockApi final : public TradingObject<Quexlink::CStockApi, Quexlink::IStockEvent, StockBook> {
public:
    StandinStockApi(bool log, const std::string& file, const std::string& dir);

    void Reserved0() override;

#define QX_REQ_DECL(N, R) bool Req##N(Quexlink::R* req, int reqid) override;
    // Orders and account queries (api.cpp)
    QX_REQ_DECL(OrderInsert, CStockReqOrderInsertField)
    QX_REQ_DECL(OrderModify, CStockReqOrderModifyField)
    QX_REQ_DECL(OrderCancel, CStockReqOrderCancelField)
    QX_REQ_DECL(QryOrder, CStockQryOrderField)
    QX_REQ_DECL(QryTrade, CStockQryTradeField)
    QX_REQ_DECL(QryCapital, CStockQryCapitalField)
    QX_REQ_DECL(QryPosition, CStockQryPositionField)
    // Reference data of stocks alone (reference.cpp)
    QX_REQ_DECL(QryTick, CStockQryTickField)
    QX_REQ_DECL(QryInstrument, CStockQryInstrumentField)
#undef QX_REQ_DECL
};

}  // namespace standin
