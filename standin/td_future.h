// The stand-in's futures library object.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qx/td/QXFutureApi.h"
#include "standin/common.h"

namespace standin {

// Text into a library field: well-formed UTF-8 (a byte that is not becomes '?'), cut at a
// character boundary to leave room for the zero byte.
void put(char* field, std::size_t width, const std::string& text);
template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
    put(field, N, text);
}

template <std::size_t N>
std::string get(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n]) ++n;
    return std::string(field, n);
}

Quexlink::CFutureRspInfoField error_record(int id, const std::string& msg);

using FutureTarget = TargetOf<Quexlink::IFutureEvent>;
// Every callback of the interface by name, for the control interface's fire().
const FutureTarget::Table& future_fire_table();

class StandinFutureApi final : public Quexlink::CFutureApi, public FutureTarget {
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
    // Records the request; true when it should be answered. `result` is what the call returns.
    template <class R>
    bool answer(const char* method, R* rec, int reqid, bool& result);
    // False (and a recorded violation) once the object has been released.
    bool usable(const char* method);
    void sign_in(const std::string& user);
    void sign_out();
    // Hands answers built under the book's lock to the delivery thread, in order, after the lock
    // is given back (a synchronous answer may re-enter with another request).
    void send(std::vector<std::function<void(Quexlink::IFutureEvent*)>>& out);

    Log log_;
    std::string name_server_;
    bool released_ = false;
    std::unique_ptr<Book> book_;
};

template <class R>
inline bool StandinFutureApi::answer(const char* method, R* rec, int reqid, bool& result) {
    std::string name = std::string("CFutureApi::") + method;
    recorder().note(name, rec, sizeof(R), reqid);
    result = usable(method) && recorder().result(name, 1) != 0;
    if (result) log_.line(std::string(method) + " reqid=" + std::to_string(reqid));
    return result && settings().answers;
}

}  // namespace standin
