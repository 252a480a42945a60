// The stand-in's futures library object.
#pragma once

#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/common.h"
#include "standin/td_common.h"

namespace standin {

using FutureTarget = TargetOf<Quexlink::IFutureEvent>;

class StandinFutureApi final : public Quexlink::CFutureApi, public TradingObject<Quexlink::IFutureEvent> {
public:
    StandinFutureApi(bool log, const std::string& file, const std::string& dir);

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
};

}  // namespace standin
