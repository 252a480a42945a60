// Stand-in for the market-data library: the factory, and the answers to logins, broker-data
// requests and subscriptions. The quotes it then pushes are in quotes.cpp.
#include "standin/service/market/api.h"

#include <cstring>
#include <string>

#include "standin/harness/fire_tables.h"
#include "standin/harness/recorder.h"
#include "standin/harness/settings.h"
#include "standin/service/clock.h"
#include "standin/service/fields.h"
#include "standin/service/rules.h"

namespace standin {

using namespace QXMARKET;

// Mixes each byte of the text into the seed with an xor and a multiply, so the same code always
// gives the same value; zero is turned into 1 because the value seeds the xorshift sequence in
// quotes.cpp, and a zero state would stay zero and never move.
unsigned StandinMarketApi::hash(const std::string& text) {
    unsigned h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

// The log is opened with no directory, so the file name is used as given; an empty name opens no
// file. A zero mode byte is logged as "(none)".
StandinMarketApi::StandinMarketApi(bool log, const std::string& file, char mode)
    : LibraryObject("CQXMarketDataApi", market_fire_table()), mode_(mode) {
    log_.open(log, "", file);
    log_.line(std::string("CreateMarketApi mode=") + (mode ? std::string(1, mode) : std::string("(none)")));
}

// Clearing the subscriptions and stopping the pusher comes first because the pusher delivers
// through the same sink that the base class then stops.
void StandinMarketApi::stop_delivering() {
    stop_pushing();
    LibraryObject::stop_delivering();
}

void StandinMarketApi::SetHeartBeatTimeout(int timeout, bool strict) {
    // The call is recorded before the usability check, so even a refused call leaves a note; the
    // timeout is only logged and changes nothing.
    recorder().note(name("SetHeartBeatTimeout"), nullptr, 0, 0, {}, {timeout, strict ? 1 : 0});
    if (!usable("SetHeartBeatTimeout")) return;
    log_.line("SetHeartBeatTimeout " + std::to_string(timeout) + (strict ? " strict" : ""));
}

void StandinMarketApi::RegisterSpi(CQXMarketDataSpi* spi) {
    LibraryObject::RegisterSpi(spi);
    // Subscriptions belong to the sink that made them (after Release there are none left).
    if (!spi && !released_) stop_pushing();
}

bool StandinMarketApi::ReqUserLogin(CMarketReqUserLoginField* req, int reqid) {
    bool result;
    // When `answer` returns false the request ends there, and `result` is what it returns. The
    // user id goes along with the note.
    if (!answer("ReqUserLogin", req, reqid, result, get(req->UserId))) return result;
    // A refused login leaves `logged_in_` as it was, so an earlier successful login still counts.
    if (Refusal refused = check_login(*req)) {
        reply(&CQXMarketDataSpi::OnRspUserLogin, error_record<CMarketRspInfoField>(refused), reqid);
        return result;
    }
    logged_in_ = true;
    auto ok = error_record<CMarketRspInfoField>();
    // The success reply and the trade-date push share `reqid` and go out in that order. Mode 'Y'
    // reports FUTURE; any other mode, the zero byte included, reports STOCK.
    reply(&CQXMarketDataSpi::OnRspUserLogin, ok, reqid);
    // The service tells a new session which trading day it is in.
    auto date = zeroed<CMarketRtnTradeDateField>();
    put(date.TradeDate, std::to_string(trade_day()));
    put(date.TradeProduct, mode_ == 'Y' ? "FUTURE" : "STOCK");
    reply(&CQXMarketDataSpi::OnRtnTradeDate, &date, ok, reqid);
    return result;
}

bool StandinMarketApi::ReqBrokerData(CMarketReqBrokerDataField* req, int reqid) {
    bool result;
    // The code is read before `answer` so it can go along with the note.
    std::string code = get(req->ContCode);
    if (!answer("ReqBrokerData", req, reqid, result, code)) return result;
    if (code.empty()) {
        // With no code, the answer carries no record, only error 2 ("a contract code is
        // required").
        reply(&CQXMarketDataSpi::OnRtnBrokerData, static_cast<const CMarketRtnBrokerDataField*>(nullptr),
              error_record<CMarketRspInfoField>(refuse::required("a contract code")), reqid);
        return result;
    }
    // The broker numbers come from the code's hash, so a code always gets the same ones. The
    // buyers fall in 1000–1096 and 1100–1188, the sellers in 2000–2082 and 2100–2178.
    unsigned h = hash(code);
    auto data = zeroed<CMarketRtnBrokerDataField>();
    put(data.BrokerData, "ContCode=" + code + ";BuyBrokers=" + std::to_string(1000 + h % 97) + "," +
                             std::to_string(1100 + h % 89) + ";SellBrokers=" + std::to_string(2000 + h % 83) + "," +
                             std::to_string(2100 + h % 79) + ";");
    reply(&CQXMarketDataSpi::OnRtnBrokerData, &data, error_record<CMarketRspInfoField>(), reqid);
    return result;
}

int StandinMarketApi::ReqMarketData(CMarketReqMarketDataField* req, int reqid) {
    recorder().note(name("ReqMarketData"), req, sizeof *req, reqid);
    // Before a connection there is no answer at all, only -1.
    if (!usable("ReqMarketData") || !connected("ReqMarketData")) return -1;
    int result = recorder().result(name("ReqMarketData"), 0);
    // A nonzero recorded result, or answers switched off in the settings, returns at this point
    // without any callback.
    if (result != 0 || !settings().answers) return result;
    std::vector<std::string> codes;
    // The count is clamped to 0..50: a MarketCount of 80 reads 50 entries, and -3 reads none.
    int count = req->MarketCount < 0 ? 0 : req->MarketCount > 50 ? 50 : req->MarketCount;
    for (int i = 0; i < count; ++i) {
        // Each entry is read up to its array size, so it needs no terminator; blank entries are
        // dropped.
        std::string code(req->MarketTrcode[i], strnlen(req->MarketTrcode[i], sizeof req->MarketTrcode[i]));
        if (!code.empty()) codes.push_back(code);
    }
    std::string exchange = get(req->ExchangeCode);
    char mode = req->SubscMode;
    log_.line("ReqMarketData mode=" + std::to_string(static_cast<unsigned char>(mode)) + " codes=" +
              std::to_string(codes.size()) + " reqid=" + std::to_string(reqid));
    if (mode != '0' && mode != '\0' && mode != '1') {
        reply(&CQXMarketDataSpi::OnRspError, error_record<CMarketRspInfoField>(refuse::unknown_mode()), reqid);
        return result;
    }
    auto echoed = zeroed<CMarketRspMarketDataField>();
    echoed.MarketType = req->MarketType;
    echoed.SubscMode = mode;
    put(echoed.ExchangeCode, exchange);
    bool subscribing = mode != '1';
    // Only what the trading service lists is quoted; one unknown code refuses the whole request.
    Refusal refused = !logged_in_ ? refuse::not_logged_in() : codes.empty() ? refuse::no_codes() : Refusal{};
    std::vector<std::pair<std::string, Quoted>> listed;
    for (std::size_t i = 0; !refused && i < codes.size(); ++i) {
        Quoted q;
        // Only subscribing looks a code up, so unsubscribing from a code that was never listed is
        // not refused.
        if (subscribing && !find_quoted(codes[i], exchange, q))
            refused = refuse::unknown_contract(exchange, codes[i]);
        listed.emplace_back(codes[i], q);
    }
    if (refused) {
        // Even a refusal returns `result` (0 at this point), and its answer echoes the request's
        // market type, mode and exchange.
        reply(&CQXMarketDataSpi::OnRspMarketData, &echoed, error_record<CMarketRspInfoField>(refused), reqid);
        return result;
    }
    // The change takes effect after its answer, in request order, so the first push of a code
    // always follows the answer that subscribed it.
    auto ok = error_record<CMarketRspInfoField>();
    // The lambda holds its own copies because it runs later, after this call has returned.
    post([this, echoed, ok, reqid, subscribing, codes, listed](CQXMarketDataSpi* s) mutable {
        s->OnRspMarketData(&echoed, &ok, reqid, true);
        if (subscribing)
            subscribe(listed);
        else
            unsubscribe(codes);
    });
    return result;
}

}  // namespace standin

namespace QXMARKET {

CQXMarketDataApi* CQXMarketDataApi::CreateMarketApi(bool bRecordLog, const char* pszLogFileName, char cIsFutureMode) {
    // A null file name becomes empty, and Log::open then opens no file.
    std::string file = pszLogFileName ? pszLogFileName : "";
    standin::recorder().note("CQXMarketDataApi::CreateMarketApi", nullptr, 0, 0, {file},
                             {bRecordLog ? 1 : 0, static_cast<unsigned char>(cIsFutureMode)});
    return standin::make_object<standin::StandinMarketApi>("CQXMarketDataSpi", bRecordLog, file, cIsFutureMode);
}

const char* CQXMarketDataApi::GetVersion() {
    return standin::version_text<CQXMarketDataApi>("CQXMarketDataApi::GetVersion");
}

}  // namespace QXMARKET
