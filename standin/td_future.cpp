// Stand-in for the futures half of the trading library: the fire table and the factory. Orders and
// queries are in td_future_trading.cpp; the lifecycle and session requests in td_common.h.
#include <string>

#include "qx/td/QXFutureApi.h"
#include "standin/recorder.h"
#include "standin/object.h"
#include "standin/td_future.h"

namespace standin {

// The fire table: one entry per callback of the interface, from the module's callback list.
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(Quexlink::IFutureEvent, Quexlink::CFutureRspInfoField, kind, N, R)

const FutureTarget::Table& future_fire_table() {
    static const FutureTarget::Table table = {
#include "qx/td/future_callbacks.inc"
    };
    return table;
}


}  // namespace standin

namespace Quexlink {

CFutureApi* CFutureApi::CreateFutureApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir) {
    std::string file = pszLogFileName ? pszLogFileName : "";
    std::string dir = pszLogFileDir ? pszLogFileDir : "";
    standin::recorder().note("CFutureApi::CreateFutureApi", nullptr, 0, 0, {file, dir}, {bRecordLog ? 1 : 0});
    return standin::make_object<standin::StandinFutureApi>("IFutureEvent", bRecordLog, file, dir);
}

const char* CFutureApi::GetVersion() {
    return standin::version_text<CFutureApi>("CFutureApi::GetVersion");
}

}  // namespace Quexlink
