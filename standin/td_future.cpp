// Stand-in for the futures half of the trading library: the object's lifecycle, the fire table,
// login, verification and password requests. Orders and queries are in td_future_trading.cpp.
#include <cstring>
#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/common.h"
#include "standin/td_common.h"
#include "standin/td_future.h"

namespace standin {

using namespace Quexlink;

namespace {

// The fire table: one entry per callback of the interface, from the module's callback list.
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

bool StandinFutureApi::Init() { return do_init(); }
void StandinFutureApi::Release() { do_release(); }
void StandinFutureApi::SetHeartBeatTimeout(int timeout) { do_set_heartbeat_timeout(timeout); }
void StandinFutureApi::RegisterSpi(IFutureEvent* spi) { do_register_spi(spi); }
void StandinFutureApi::RegisterNameServer(const char* address) { do_register_name_server(address); }

bool StandinFutureApi::ReqUserLogin(CFutureReqUserLoginField* req, int reqid) { return user_login(req, reqid); }
bool StandinFutureApi::ReqUserLogout(CFutureReqUserLogoutField* req, int reqid) { return user_logout(req, reqid); }
bool StandinFutureApi::ReqSafeVerify(CFutureReqSafeVerifyField* req, int reqid) { return safe_verify(req, reqid); }
bool StandinFutureApi::ReqVerifyCode(CFutureReqVerifyCodeField* req, int reqid) { return verify_code(req, reqid); }
bool StandinFutureApi::ReqSetVerifyQA(CFutureReqSetVerifyQAField* req, int reqid) {
    return set_verify_qa(req, reqid);
}
bool StandinFutureApi::ReqGetQuestion(CFutureReqGetQuestionField* req, int reqid) { return get_question(req, reqid); }
bool StandinFutureApi::ReqPasswordUpdate(CFutureReqPasswordUpdateField* req, int reqid) {
    return password_update(req, reqid);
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
