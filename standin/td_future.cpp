// Stand-in for the futures half of the trading library: the object's lifecycle, the fire table,
// login, verification and password requests. Orders and queries are in td_future_trading.cpp.
#include <cstring>
#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/common.h"
#include "standin/td_future.h"

namespace standin {

using namespace Quexlink;

namespace {

// The fire table: one entry per callback of the interface, from the module's callback list.
#define QX_FIRE_NONE(N, R) s->On##N();
#define QX_FIRE_INT(N, R) s->On##N(p.reqid);
#define QX_FIRE_VERIFY(N, R) s->On##N(p.reqid != 0, p.last);
#define QX_FIRE_ERROR(N, R) s->On##N(p.error<CFutureRspInfoField>(), p.reqid, p.last);
#define QX_FIRE_DATA(N, R) s->On##N(p.record<R>(), p.error<CFutureRspInfoField>(), p.reqid, p.last);
#define QX_CB(kind, N, R) {"On" #N, [](IFutureEvent* s, Payload& p) { QX_FIRE_##kind(N, R) }},

const FutureTarget::Table& fire_table() {
    static const FutureTarget::Table table = {
#include "qxfuture/future_callbacks.inc"
    };
    return table;
}

#undef QX_CB

}  // namespace

const FutureTarget::Table& future_fire_table() {
    return fire_table();
}

bool StandinFutureApi::usable(const char* method) {
    if (released_) {
        recorder().violation(std::string("CFutureApi::") + method + " called after Release");
        return false;
    }
    return true;
}

bool StandinFutureApi::Init() {
    recorder().note("CFutureApi::Init", nullptr, 0, 0);
    if (!usable("Init")) return false;
    log_.line("Init");
    bool ok = recorder().result("CFutureApi::Init", 1) != 0;
    if (ok && settings().answers && !name_server_.empty()) post([](IFutureEvent* s) { s->OnFrontConnected(); });
    return ok;
}

void StandinFutureApi::Release() {
    recorder().note("CFutureApi::Release", nullptr, 0, 0);
    if (!usable("Release")) return;
    log_.line("Release");
    released_ = true;
    sink.set(nullptr);  // waits for a callback in flight
    dispatcher.stop();
}

void StandinFutureApi::SetHeartBeatTimeout(int timeout) {
    recorder().note("CFutureApi::SetHeartBeatTimeout", nullptr, 0, 0, {}, {timeout});
    if (!usable("SetHeartBeatTimeout")) return;
    log_.line("SetHeartBeatTimeout " + std::to_string(timeout));
}

void StandinFutureApi::RegisterSpi(IFutureEvent* spi) {
    recorder().note("CFutureApi::RegisterSpi", nullptr, 0, 0, {}, {spi ? 1 : 0});
    if (!usable("RegisterSpi")) return;
    sink.set(spi);  // waits for a callback in flight
}

void StandinFutureApi::RegisterNameServer(const char* address) {
    recorder().note("CFutureApi::RegisterNameServer", nullptr, 0, 0, {address ? address : ""});
    if (!usable("RegisterNameServer")) return;
    name_server_ = address ? address : "";
    log_.line("RegisterNameServer " + name_server_);
}


bool StandinFutureApi::ReqUserLogin(CFutureReqUserLoginField* req, int reqid) {
    bool result;
    if (!answer("ReqUserLogin", req, reqid, result)) return result;
    std::string user = get(req->UserId);
    if (user.empty() || get(req->UserPwd).empty()) {
        CFutureRspInfoField e = error_record(1, "user id and password are required");
        post([e, reqid](IFutureEvent* s) mutable { s->OnRspUserLogin(&e, reqid, true); });
        return result;
    }
    sign_in(user);
    CFutureRspInfoField ok = error_record(0, "");
    post([ok, reqid](IFutureEvent* s) mutable { s->OnRspUserLogin(&ok, reqid, true); });
    CFutureRspAccountField acc;
    std::memset(&acc, 0, sizeof acc);
    put(acc.UserId, user);
    put(acc.UserName, "Stand-in user " + user);
    put(acc.UserType, "1");
    put(acc.AccountNo, user + "01");
    put(acc.IsSimulation, "1");
    put(acc.CurrencyNo, "USD");
    put(acc.UserState, "0");
    put(acc.HasSetQA, "1");
    put(acc.IsFirstLogin, "0");
    put(acc.MultiLogin, "1");
    put(acc.NyFlag, "0");
    post([acc, ok, reqid](IFutureEvent* s) mutable { s->OnRspAccount(&acc, &ok, reqid, true); });
    return result;
}

bool StandinFutureApi::ReqUserLogout(CFutureReqUserLogoutField* req, int reqid) {
    bool result;
    if (!answer("ReqUserLogout", req, reqid, result)) return result;
    sign_out();
    CFutureRspInfoField ok = error_record(0, "");
    post([ok, reqid](IFutureEvent* s) mutable { s->OnRspUserLogout(&ok, reqid, true); });
    return result;
}

bool StandinFutureApi::ReqSafeVerify(CFutureReqSafeVerifyField* req, int reqid) {
    bool result;
    if (!answer("ReqSafeVerify", req, reqid, result)) return result;
    CFutureRspInfoField e = get(req->VerifyCode).empty() && get(req->Answer).empty()
                                ? error_record(2, "an answer or a verification code is required")
                                : error_record(0, "");
    post([e, reqid](IFutureEvent* s) mutable { s->OnRspSafeVerify(&e, reqid, true); });
    return result;
}

bool StandinFutureApi::ReqVerifyCode(CFutureReqVerifyCodeField* req, int reqid) {
    bool result;
    if (!answer("ReqVerifyCode", req, reqid, result)) return result;
    CFutureRspInfoField ok = error_record(0, "");
    post([ok, reqid](IFutureEvent* s) mutable { s->OnRspVerifyCode(&ok, reqid, true); });
    return result;
}

bool StandinFutureApi::ReqSetVerifyQA(CFutureReqSetVerifyQAField* req, int reqid) {
    bool result;
    if (!answer("ReqSetVerifyQA", req, reqid, result)) return result;
    CFutureRspInfoField ok = error_record(0, "");
    post([ok, reqid](IFutureEvent* s) mutable { s->OnRspSetVerifyQA(&ok, reqid, true); });
    return result;
}

bool StandinFutureApi::ReqGetQuestion(CFutureReqGetQuestionField* req, int reqid) {
    bool result;
    if (!answer("ReqGetQuestion", req, reqid, result)) return result;
    static const char* const questions[][2] = {
        {"\xe4\xbd\xa0\xe7\x9a\x84\xe5\x87\xba\xe7\x94\x9f\xe5\x9c\xb0\xef\xbc\x9f", "Where were you born?"},
        {"\xe4\xbd\xa0\xe7\x9a\x84\xe7\xac\xac\xe4\xb8\x80\xe6\x89\x80\xe5\xad\xa6\xe6\xa0\xa1\xef\xbc\x9f",
         "What was your first school?"},
    };
    CFutureRspInfoField ok = error_record(0, "");
    for (int i = 0; i < 2; ++i) {
        CFutureRspQuestionField q;
        std::memset(&q, 0, sizeof q);
        put(q.QuestionType, "1");
        put(q.QuestionId, std::to_string(i + 1));
        put(q.QuestionCN, questions[i][0]);
        put(q.QuestionEN, questions[i][1]);
        bool last = i == 1;
        post([q, ok, reqid, last](IFutureEvent* s) mutable { s->OnRspQuestion(&q, &ok, reqid, last); });
    }
    return result;
}

bool StandinFutureApi::ReqPasswordUpdate(CFutureReqPasswordUpdateField* req, int reqid) {
    bool result;
    if (!answer("ReqPasswordUpdate", req, reqid, result)) return result;
    CFutureRspPasswordUpdateField r;
    std::memset(&r, 0, sizeof r);
    put(r.UserId, get(req->UserId));
    // The answer confirms the change without repeating the passwords.
    put(r.OldPassword, "******");
    put(r.NewPassword, "******");
    CFutureRspInfoField e = get(req->NewPassword).empty() ? error_record(3, "the new password is empty")
                                                           : error_record(0, "");
    post([r, e, reqid](IFutureEvent* s) mutable { s->OnRspPasswordUpdate(&r, &e, reqid, true); });
    return result;
}


}  // namespace standin

namespace Quexlink {

CFutureApi* CFutureApi::CreateFutureApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir) {
    std::string file = pszLogFileName ? pszLogFileName : "";
    std::string dir = pszLogFileDir ? pszLogFileDir : "";
    standin::recorder().note("CFutureApi::CreateFutureApi", nullptr, 0, 0, {file, dir}, {bRecordLog ? 1 : 0});
    if (standin::settings().null_factory.exchange(false)) return nullptr;
    auto* api = new standin::StandinFutureApi(bRecordLog, file, dir);
    standin::add_target("IFutureEvent", api);
    return api;
}

const char* CFutureApi::GetVersion() {
    standin::recorder().note("CFutureApi::GetVersion", nullptr, 0, 0);
    std::lock_guard<std::mutex> lock(standin::settings().m);
    static thread_local std::string copy;
    copy = standin::settings().version;
    return copy.c_str();
}

}  // namespace Quexlink
