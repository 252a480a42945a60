// Futures interface of the trading library: the API object and its callback interface.
#ifndef QX_TD_QXFUTUREAPI_H
#define QX_TD_QXFUTUREAPI_H

#include "qx/td/QXFutureStruct.h"

// Shared with the stock interface header, hence the guard.
#ifndef QX_TD_API
#  if defined(_WIN32)
#    if defined(QXAPI_EXPORTS)
#      define QX_TD_API __declspec(dllexport)
#    else
// Builds that do not define QXAPI_EXPORTS get import declarations, so the class and its static
// members resolve against the library's exported symbols instead of being expected in the caller's
// own objects.
#      define QX_TD_API __declspec(dllimport)
#    endif
#  else
// Outside Windows the macro is the same for building and using the library; default visibility
// keeps the class and its static members exported even when the rest of a build hides symbols by
// default.
#    define QX_TD_API __attribute__((visibility("default")))
#  endif
#endif

namespace Quexlink {

// Callbacks of the futures API, delivered on the library's threads. The order of
// the virtuals is the library's vtable layout and must not change. Records belong
// to the library, are valid for the call only and may be null. Parameters keep
// the library's names; [[maybe_unused]] keeps the empty defaults quiet.
class IFutureEvent {
public:
    // Every callback has an empty body, so a handler derives from this class and overrides only
    // the events it cares about; anything left alone is silently dropped.
    virtual void OnFrontConnected() {}
    // The reason code is passed through as a plain int; its values are not defined in this header,
    // so log it rather than branching on guessed meanings.
    virtual void OnFrontDisconnected([[maybe_unused]] int iReason) {}
    virtual void OnHeartBeatWarning([[maybe_unused]] int iTimeLapse) {}
    // Unlike the replies below, this callback carries no request ID or response record, only two
    // flags, so it cannot be matched to a particular outgoing request.
    virtual void OnRspNeedVerify([[maybe_unused]] bool bFirstLogin,
                                 [[maybe_unused]] bool bHasSetQA) {}
    // The login reply has no record of its own; success or failure can only be read from pRspInfo,
    // which has to be checked for null first.
    virtual void OnRspUserLogin([[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                [[maybe_unused]] int iRequestID,
                                [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspUserLogout([[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspVerifyCode([[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspSafeVerify([[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspSetVerifyQA([[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    // An account record arrives through this callback, but none of the Req methods declared in
    // CFutureApi takes an account request.
    virtual void OnRspAccount([[maybe_unused]] CFutureRspAccountField* pRspAccount,
                              [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                              [[maybe_unused]] int iRequestID,
                              [[maybe_unused]] bool bIsLast) {}
    // The record has the type CFutureRspQuestionField whatever the parameter is called; the
    // request it pairs with is ReqGetQuestion.
    virtual void OnRspQuestion([[maybe_unused]] CFutureRspQuestionField* pRspVersion,
                               [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                               [[maybe_unused]] int iRequestID,
                               [[maybe_unused]] bool bIsLast) {}
    // Order insert, modify and cancel replies each take their own record type, so a handler can
    // tell the three operations apart by which virtual fires.
    virtual void OnRspOrderInsert([[maybe_unused]] CFutureRspOrderInsertField* pRspOrderInsert,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspOrderModify([[maybe_unused]] CFutureRspOrderModifyField* pRspOrderModify,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspOrderCancel([[maybe_unused]] CFutureRspOrderCancelField* pRspOrderCancel,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspPasswordUpdate([[maybe_unused]] CFutureRspPasswordUpdateField* pRspPasswordUpdate,
                                     [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                     [[maybe_unused]] int iRequestID,
                                     [[maybe_unused]] bool bIsLast) {}
    // Pushed trade, order, capital and position updates use the same four-argument shape as
    // replies, including iRequestID and bIsLast, so one dispatch routine can serve both kinds.
    virtual void OnRtnTrade([[maybe_unused]] CFutureRtnTradeField* pRtnTrade,
                            [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                            [[maybe_unused]] int iRequestID,
                            [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnOrder([[maybe_unused]] CFutureRtnOrderField* pRtnOrder,
                            [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                            [[maybe_unused]] int iRequestID,
                            [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnCapital([[maybe_unused]] CFutureRtnCapitalField* pRtnCapital,
                              [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                              [[maybe_unused]] int iRequestID,
                              [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnPosition([[maybe_unused]] CFutureRtnPositionField* pRtnPosition,
                               [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                               [[maybe_unused]] int iRequestID,
                               [[maybe_unused]] bool bIsLast) {}
    // Query replies carry bIsLast, which lets one result set span several calls; a handler that
    // gathers records should keep collecting until the flag is true.
    virtual void OnRspQryOrder([[maybe_unused]] CFutureRspOrderField* pRspOrder,
                               [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                               [[maybe_unused]] int iRequestID,
                               [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryTrade([[maybe_unused]] CFutureRspTradeField* pRspTrade,
                               [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                               [[maybe_unused]] int iRequestID,
                               [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryCapital([[maybe_unused]] CFutureRspCapitalField* pRspCapital,
                                 [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    // The callback order does not follow the order of the Req methods in CFutureApi (position
    // comes here, after version); neither list may be reordered to match the other.
    virtual void OnRspQryVersion([[maybe_unused]] CFutureRspVersionField* pRspVersion,
                                 [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryPosition([[maybe_unused]] CFutureRspPositionField* pRspPosition,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryCurrency([[maybe_unused]] CFutureRspCurrencyField* pRspCurrency,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryExchange([[maybe_unused]] CFutureRspExchangeField* pRspExchange,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryStrategy([[maybe_unused]] CFutureRspStrategyField* pRspStrategy,
                                  [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                  [[maybe_unused]] int iRequestID,
                                  [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryCommodity([[maybe_unused]] CFutureRspCommodityField* pRspCommodity,
                                   [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                   [[maybe_unused]] int iRequestID,
                                   [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryInstrument([[maybe_unused]] CFutureRspInstrumentField* pRspInstrument,
                                    [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                    [[maybe_unused]] int iRequestID,
                                    [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryExchangeTime([[maybe_unused]] CFutureRspExchangeTimeField* pRspExchangeTime,
                                      [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                      [[maybe_unused]] int iRequestID,
                                      [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryCommodityTime([[maybe_unused]] CFutureRspCommodityTimeField* pRspCommodityTime,
                                       [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                       [[maybe_unused]] int iRequestID,
                                       [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspQryTotalPosition([[maybe_unused]] CFutureRspTotalPositionField* pRspTotalPosition,
                                       [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                       [[maybe_unused]] int iRequestID,
                                       [[maybe_unused]] bool bIsLast) {}
    // This is the last slot in the layout; overriding works only with the exact signatures above,
    // so use override in derived classes to catch mismatches at compile time.
    virtual void OnRspQryStrategyDetail([[maybe_unused]] CFutureRspStrategyDetailField* pRspStrategyDetail,
                                        [[maybe_unused]] CFutureRspInfoField* pRspInfo,
                                        [[maybe_unused]] int iRequestID,
                                        [[maybe_unused]] bool bIsLast) {}

protected:
    // The library's interface has no virtual destructor; keep deletion through
    // this base impossible instead of adding one that would shift the vtable.
    ~IFutureEvent() = default;
};

// The futures API object, made by the library's factory. The order of the
// virtuals is the library's vtable layout and must not change.
class QX_TD_API CFutureApi {
public:
    // The static factory is the way to obtain an object; the log flag and the two strings choose
    // whether and where the library writes its log. Being static and non-virtual, it is reached
    // through the exported symbol rather than the vtable.
    static CFutureApi* CreateFutureApi(bool bRecordLog, const char* pszLogFileName,
                                       const char* pszLogFileDir);
    // Because it is static, the version string can be read before any API object exists.
    static const char* GetVersion();

    // The virtual destructor takes part in the vtable layout ahead of Init, so it has to stay
    // declared exactly here.
    virtual ~CFutureApi() {}
    // The result is a bool, so a failed start can be detected right away; check it before sending
    // any request.
    virtual bool Init() = 0;
    // Teardown goes through this virtual, so the library's own code does the cleanup for the
    // object it created.
    virtual void Release() = 0;
    virtual void SetHeartBeatTimeout(int iTimeout) = 0;
    // The protected destructor of IFutureEvent means the API cannot delete the handler through
    // this pointer; the caller keeps ownership and must keep the handler alive for as long as
    // callbacks can arrive on the library's threads.
    virtual void RegisterSpi(IFutureEvent* pSpi) = 0;
    // Takes a C string naming the server to use; make this call before Init so the address is
    // known when the connection starts.
    virtual void RegisterNameServer(const char* pszNameServer) = 0;

    // Each request takes a non-const pointer to its record and a caller-chosen int; the matching
    // callback receives an int iRequestID too, so callers can key a table of pending requests by
    // it.
    virtual bool ReqUserLogin(CFutureReqUserLoginField* pReq, int iRequestID) = 0;
    virtual bool ReqUserLogout(CFutureReqUserLogoutField* pReq, int iRequestID) = 0;
    // The verification requests (safe verify, verify code, set QA, get question) answer through
    // OnRspSafeVerify, OnRspVerifyCode, OnRspSetVerifyQA and OnRspQuestion in that order.
    virtual bool ReqSafeVerify(CFutureReqSafeVerifyField* pReq, int iRequestID) = 0;
    virtual bool ReqVerifyCode(CFutureReqVerifyCodeField* pReq, int iRequestID) = 0;
    virtual bool ReqSetVerifyQA(CFutureReqSetVerifyQAField* pReq, int iRequestID) = 0;
    virtual bool ReqGetQuestion(CFutureReqGetQuestionField* pReq, int iRequestID) = 0;
    // Insert, modify and cancel answer through OnRspOrderInsert, OnRspOrderModify and
    // OnRspOrderCancel; the bool returned here is only the immediate result of the call.
    virtual bool ReqOrderInsert(CFutureReqOrderInsertField* pReq, int iRequestID) = 0;
    virtual bool ReqOrderModify(CFutureReqOrderModifyField* pReq, int iRequestID) = 0;
    virtual bool ReqOrderCancel(CFutureReqOrderCancelField* pReq, int iRequestID) = 0;
    virtual bool ReqPasswordUpdate(CFutureReqPasswordUpdateField* pReq, int iRequestID) = 0;
    // Queries take CFutureQry* records, while the actions above take CFutureReq* records; the two
    // families are separate types and cannot be swapped.
    virtual bool ReqQryOrder(CFutureQryOrderField* pReq, int iRequestID) = 0;
    virtual bool ReqQryTrade(CFutureQryTradeField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCapital(CFutureQryCapitalField* pReq, int iRequestID) = 0;
    virtual bool ReqQryVersion(CFutureQryVersionField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCurrency(CFutureQryCurrencyField* pReq, int iRequestID) = 0;
    virtual bool ReqQryExchange(CFutureQryExchangeField* pReq, int iRequestID) = 0;
    // Position sits after exchange here but after version among the callbacks; these slots follow
    // the library's layout, not the callback order.
    virtual bool ReqQryPosition(CFutureQryPositionField* pReq, int iRequestID) = 0;
    virtual bool ReqQryStrategy(CFutureQryStrategyField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCommodity(CFutureQryCommodityField* pReq, int iRequestID) = 0;
    virtual bool ReqQryInstrument(CFutureQryInstrumentField* pReq, int iRequestID) = 0;
    virtual bool ReqQryExchangeTime(CFutureQryExchangeTimeField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCommodityTime(CFutureQryCommodityTimeField* pReq, int iRequestID) = 0;
    virtual bool ReqQryTotalPosition(CFutureQryTotalPositionField* pReq, int iRequestID) = 0;
    // This is the final virtual; anything added to the class has to go after it, or every later
    // slot the library calls would be shifted.
    virtual bool ReqQryStrategyDetail(CFutureQryStrategyDetailField* pReq, int iRequestID) = 0;
};

}  // namespace Quexlink

#endif  // QX_TD_QXFUTUREAPI_H
