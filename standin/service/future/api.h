// The stand-in's futures library object: the session and reference requests of the trading-object
// template, and the orders and account queries answered from the session's book.
#pragma once

#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/service/future/book.h"
#include "standin/service/trading_object.h"

namespace standin {

class StandinFutureApi final : public TradingObject<Quexlink::CFutureApi, Quexlink::IFutureEvent, FutureBook> {
public:
    StandinFutureApi(bool log, const std::string& file, const std::string& dir);

#define QX_REQ_DECL(N, R) bool Req##N(Quexlink::R* req, int reqid) override;
    // Orders and account queries (api.cpp)
    QX_REQ_DECL(OrderInsert, CFutureReqOrderInsertField)
    QX_REQ_DECL(OrderModify, CFutureReqOrderModifyField)
    QX_REQ_DECL(OrderCancel, CFutureReqOrderCancelField)
    QX_REQ_DECL(QryOrder, CFutureQryOrderField)
    QX_REQ_DECL(QryTrade, CFutureQryTradeField)
    QX_REQ_DECL(QryCapital, CFutureQryCapitalField)
    QX_REQ_DECL(QryPosition, CFutureQryPositionField)
    QX_REQ_DECL(QryTotalPosition, CFutureQryTotalPositionField)
    // Reference data of futures alone (reference.cpp)
    QX_REQ_DECL(QryStrategy, CFutureQryStrategyField)
    QX_REQ_DECL(QryCommodity, CFutureQryCommodityField)
    QX_REQ_DECL(QryInstrument, CFutureQryInstrumentField)
    QX_REQ_DECL(QryExchangeTime, CFutureQryExchangeTimeField)
    QX_REQ_DECL(QryCommodityTime, CFutureQryCommodityTimeField)
    QX_REQ_DECL(QryStrategyDetail, CFutureQryStrategyDetailField)
#undef QX_REQ_DECL
};

}  // namespace standin
