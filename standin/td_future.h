// The stand-in's futures library object.
#pragma once

#include <memory>
#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/target.h"
#include "standin/td_common.h"

namespace standin {

using FutureTarget = TargetOf<Quexlink::IFutureEvent>;
// Every callback of the interface by name, for the control interface's fire().
const FutureTarget::Table& future_fire_table();

class StandinFutureApi final : public TradingObject<Quexlink::CFutureApi, Quexlink::IFutureEvent> {
public:
    StandinFutureApi(bool log, const std::string& file, const std::string& dir);
    ~StandinFutureApi() override;

#define QX_REQ_DECL(N, R) bool Req##N(Quexlink::R* req, int reqid) override;
    QX_REQ_DECL(OrderInsert, CFutureReqOrderInsertField)
    QX_REQ_DECL(OrderModify, CFutureReqOrderModifyField)
    QX_REQ_DECL(OrderCancel, CFutureReqOrderCancelField)
    QX_REQ_DECL(QryOrder, CFutureQryOrderField)
    QX_REQ_DECL(QryTrade, CFutureQryTradeField)
    QX_REQ_DECL(QryCapital, CFutureQryCapitalField)
    QX_REQ_DECL(QryVersion, CFutureQryVersionField)
    QX_REQ_DECL(QryCurrency, CFutureQryCurrencyField)
    QX_REQ_DECL(QryExchange, CFutureQryExchangeField)
    QX_REQ_DECL(QryPosition, CFutureQryPositionField)
    QX_REQ_DECL(QryStrategy, CFutureQryStrategyField)
    QX_REQ_DECL(QryCommodity, CFutureQryCommodityField)
    QX_REQ_DECL(QryInstrument, CFutureQryInstrumentField)
    QX_REQ_DECL(QryExchangeTime, CFutureQryExchangeTimeField)
    QX_REQ_DECL(QryCommodityTime, CFutureQryCommodityTimeField)
    QX_REQ_DECL(QryTotalPosition, CFutureQryTotalPositionField)
    QX_REQ_DECL(QryStrategyDetail, CFutureQryStrategyDetailField)
#undef QX_REQ_DECL

    // The session's trading state: the logged-in user, orders, fills, holdings and money.
    struct Book;

private:
    void signed_in(const std::string& user) override;
    void signed_out() override;
    // A request answered from the book: `work(book, outbox)` runs under the book's lock and queues
    // the answers, which go out once the lock is given back.
    template <class Req, class Work>
    bool book_request(const char* method, Req* req, int reqid, Work work);
    // A query of the account: refused before a login, else answered row by row with the rows
    // `rows(book)` finds.
    template <class Req, class R, class Rows>
    bool account_query(const char* method, Req* req, int reqid,
                       void (Quexlink::IFutureEvent::*callback)(R*, Quexlink::CFutureRspInfoField*, int, bool),
                       Rows rows);

    std::unique_ptr<Book> book_;
};

}  // namespace standin
