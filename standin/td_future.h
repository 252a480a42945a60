// The stand-in's futures library object.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qx/td/QXFutureApi.h"
#include "standin/common.h"
#include "standin/td_common.h"

namespace standin {

using FutureTarget = TargetOf<Quexlink::IFutureEvent>;
// Every callback of the interface by name, for the control interface's fire().
const FutureTarget::Table& future_fire_table();

class StandinFutureApi final : public Quexlink::CFutureApi, public TradingObject<Quexlink::IFutureEvent> {
public:
    StandinFutureApi(bool log, const std::string& file, const std::string& dir);
    ~StandinFutureApi() override;

    bool Init() override;
    void Release() override;
    void SetHeartBeatTimeout(int timeout) override;
    void RegisterSpi(Quexlink::IFutureEvent* spi) override;
    void RegisterNameServer(const char* address) override;

#define QX_REQ_DECL(N, R) bool Req##N(Quexlink::R* req, int reqid) override;
    QX_REQ_DECL(UserLogin, CFutureReqUserLoginField)
    QX_REQ_DECL(UserLogout, CFutureReqUserLogoutField)
    QX_REQ_DECL(SafeVerify, CFutureReqSafeVerifyField)
    QX_REQ_DECL(VerifyCode, CFutureReqVerifyCodeField)
    QX_REQ_DECL(SetVerifyQA, CFutureReqSetVerifyQAField)
    QX_REQ_DECL(GetQuestion, CFutureReqGetQuestionField)
    QX_REQ_DECL(OrderInsert, CFutureReqOrderInsertField)
    QX_REQ_DECL(OrderModify, CFutureReqOrderModifyField)
    QX_REQ_DECL(OrderCancel, CFutureReqOrderCancelField)
    QX_REQ_DECL(PasswordUpdate, CFutureReqPasswordUpdateField)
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
    // Hands answers built under the book's lock to the delivery thread, in order, after the lock
    // is given back (a synchronous answer may re-enter with another request).
    void send(std::vector<std::function<void(Quexlink::IFutureEvent*)>>& out);

    std::unique_ptr<Book> book_;
};

}  // namespace standin
