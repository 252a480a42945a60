// Stand-in for the market-data library: records every call, answers logins, broker-data requests
// and subscriptions on a delivery thread, and pushes moving quotes for subscribed codes.
#include "standin/md_market.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "qx/md/QXMarketApi.h"
#include "standin/clock.h"
#include "standin/contracts.h"
#include "standin/fields.h"
#include "standin/recorder.h"
#include "standin/settings.h"

namespace standin {

using namespace QXMARKET;

namespace {

// Refusals of a subscription, with the ids the trading service gives the same refusals of an order.
enum : int {
    // The other error ids raised in this file (1, 2, 4 and 5) are written as literals where they
    // are raised.
    kNotLoggedIn = 10,
    kUnknownContract = 11,
};

// Prices on whole cents, so that a price and its text read back as the same number.
double cents(double v) {
    // The price is scaled to cents, rounded to the nearest whole cent and scaled back: 3.456 gives
    // 345.6, then 346, then 3.46, which price_text prints as "3.46".
    return std::round(v * 100) / 100;
}

// Id 0 with an empty message is also used as the success record handed to callbacks; the record
// starts zeroed, so unset bytes are zero.
CMarketRspInfoField error_record(int id, const std::string& msg) {
    auto e = zeroed<CMarketRspInfoField>();
    e.ErrorID = id;
    put(e.ErrorMsg, msg);
    return e;
}

std::string price_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::uint32_t trade_day() {
    std::tm tm = local_now();
    // tm_year counts from 1900 and tm_mon from 0, so year Y, month index M and day D give Y*10000
    // + (M+1)*100 + D, an eight-digit year-month-day number.
    return static_cast<std::uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

std::uint64_t epoch_ms() {
    using namespace std::chrono;
    // Milliseconds since the Unix epoch from the system clock; push uses the same value both as a
    // number and as text.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// xorshift: cheap, and each code wanders along its own repeatable path.
unsigned next(unsigned& s) {
    // A zero state would stay zero forever, which is why hash, the seed of each code's state,
    // never returns 0.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

unsigned hash(const std::string& text) {
    // FNV-1a over the text's bytes; a result of 0 is replaced by 1 so that it can seed next.
    unsigned h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

// The fire table: one entry per callback of the interface, from the module's callback list.
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(CQXMarketDataSpi, CMarketRspInfoField, kind, N, R)

const MarketTarget::Table& fire_table() {
    // Built once; the QX_CB macro defined just above makes each line of the included callback list
    // an entry named "On" plus the callback's name.
    static const MarketTarget::Table table = {
#include "qx/md/market_callbacks.inc"
    };
    return table;
}


// The four pushes of one code at one moment.
struct Pushes {
    // A round's records are filled under the quotes lock and delivered only after it is released.
    CMarketRtnMarketDataField quote;
    CMarketRtnSnapDataField snap;
    CMarketRtnDealDataField deal;
    CMarketRtnStatisticsDataField stats;
};

}  // namespace

StandinMarketApi::StandinMarketApi(bool log, const std::string& file, char mode)
    : LibraryObject("CQXMarketDataApi", fire_table()), mode_(mode) {
    log_.open(log, "", file);
    // The mode is logged as its character, or "(none)" when it is zero; 'Y' later makes a login
    // report the FUTURE product and any other mode STOCK.
    log_.line(std::string("CreateMarketApi mode=") + (mode ? std::string(1, mode) : std::string("(none)")));
}

void StandinMarketApi::stop_delivering() {
    // The object's own quote pushes are stopped before the base class's stop_delivering runs.
    stop_pushing();
    LibraryObject::stop_delivering();
}

void StandinMarketApi::SetHeartBeatTimeout(int timeout, bool strict) {
    // The call is recorded before usable() is checked, so an ignored call still shows in the
    // record, with timeout and strict (1 or 0) in its ints.
    recorder().note(name("SetHeartBeatTimeout"), nullptr, 0, 0, {}, {timeout, strict ? 1 : 0});
    if (!usable("SetHeartBeatTimeout")) return;
    log_.line("SetHeartBeatTimeout " + std::to_string(timeout) + (strict ? " strict" : ""));
}

void StandinMarketApi::RegisterSpi(CQXMarketDataSpi* spi) {
    // Registering a non-null sink leaves the current subscriptions and pushes as they are.
    LibraryObject::RegisterSpi(spi);
    // Subscriptions belong to the sink that made them (after Release there are none left).
    if (!spi && !released_) stop_pushing();
}

bool StandinMarketApi::ReqUserLogin(CMarketReqUserLoginField* req, int reqid) {
    bool result = accepted("ReqUserLogin", req, reqid);
    // A refused request returns with no answer; with answers off the request is accepted but
    // nothing is posted, leaving the test to inject callbacks.
    if (!result || !settings().answers) return result;
    std::string user = get(req->UserId);
    log_.line("ReqUserLogin " + user + " reqid=" + std::to_string(reqid));
    // An empty user id or password gets one failed OnRspUserLogin with id 1 and leaves logged_in_
    // as it was.
    if (user.empty() || get(req->UserPwd).empty()) {
        CMarketRspInfoField e = error_record(1, "user id and password are required");
        post([e, reqid](CQXMarketDataSpi* s) mutable { s->OnRspUserLogin(&e, reqid, true); });
        return result;
    }
    // Set before the answers are posted, so a ReqMarketData made right after this call is accepted
    // even before the login answer is delivered.
    logged_in_ = true;
    CMarketRspInfoField ok = error_record(0, "");
    // The lambda is mutable so the callback can be handed non-const pointers to the lambda's own
    // copies of the records.
    post([ok, reqid](CQXMarketDataSpi* s) mutable { s->OnRspUserLogin(&ok, reqid, true); });
    // The service tells a new session which trading day it is in.
    auto date = zeroed<CMarketRtnTradeDateField>();
    put(date.TradeDate, std::to_string(trade_day()));
    put(date.TradeProduct, mode_ == 'Y' ? "FUTURE" : "STOCK");
    // Posted after the login answer, with the same reqid and an id-0 error record.
    post([date, ok, reqid](CQXMarketDataSpi* s) mutable { s->OnRtnTradeDate(&date, &ok, reqid, true); });
    return result;
}

bool StandinMarketApi::ReqBrokerData(CMarketReqBrokerDataField* req, int reqid) {
    bool result = accepted("ReqBrokerData", req, reqid);
    if (!result || !settings().answers) return result;
    std::string code = get(req->ContCode);
    log_.line("ReqBrokerData " + code + " reqid=" + std::to_string(reqid));
    // An empty code gets OnRtnBrokerData with a null data record and error id 2.
    if (code.empty()) {
        CMarketRspInfoField e = error_record(2, "a contract code is required");
        post([e, reqid](CQXMarketDataSpi* s) mutable { s->OnRtnBrokerData(nullptr, &e, reqid, true); });
        return result;
    }
    // The broker ids come from the code's hash, so the same code always gets the same four: h % 97
    // is 0 to 96, so the first buy broker is 1000 to 1096, the second 1100 to 1188, and the sell
    // brokers 2000 to 2082 and 2100 to 2178.
    unsigned h = hash(code);
    auto data = zeroed<CMarketRtnBrokerDataField>();
    put(data.BrokerData, "ContCode=" + code + ";BuyBrokers=" + std::to_string(1000 + h % 97) + "," +
                             std::to_string(1100 + h % 89) + ";SellBrokers=" + std::to_string(2000 + h % 83) + "," +
                             std::to_string(2100 + h % 79) + ";");
    CMarketRspInfoField ok = error_record(0, "");
    post([data, ok, reqid](CQXMarketDataSpi* s) mutable { s->OnRtnBrokerData(&data, &ok, reqid, true); });
    return result;
}

int StandinMarketApi::ReqMarketData(CMarketReqMarketDataField* req, int reqid) {
    // Unlike the bool requests, this one records itself and returns -1 when the object is unusable
    // or not connected.
    recorder().note(name("ReqMarketData"), req, sizeof *req, reqid);
    if (!usable("ReqMarketData") || !connected("ReqMarketData")) return -1;
    // A result a test set other than 0 is returned at once, with no answer posted.
    int result = recorder().result(name("ReqMarketData"), 0);
    if (result != 0 || !settings().answers) return result;
    std::vector<std::string> codes;
    // MarketCount is clamped to 0..50: -3 reads no codes and 80 reads 50; blank entries are
    // skipped, so a count of 3 with one blank entry yields two codes.
    int count = req->MarketCount < 0 ? 0 : req->MarketCount > 50 ? 50 : req->MarketCount;
    for (int i = 0; i < count; ++i) {
        // strnlen stops at the field's size, so a code that fills its field without a terminator
        // is read whole and no further.
        std::string code(req->MarketTrcode[i], strnlen(req->MarketTrcode[i], sizeof req->MarketTrcode[i]));
        if (!code.empty()) codes.push_back(code);
    }
    std::string exchange = get(req->ExchangeCode);
    char mode = req->SubscMode;
    log_.line("ReqMarketData mode=" + std::to_string(static_cast<unsigned char>(mode)) + " codes=" +
              std::to_string(codes.size()) + " reqid=" + std::to_string(reqid));
    auto answer = zeroed<CMarketRspMarketDataField>();
    answer.MarketType = req->MarketType;
    answer.SubscMode = mode;
    put(answer.ExchangeCode, exchange);
    // Only '0', '1' and zero are modes; any other mode gets OnRspError with id 5, not
    // OnRspMarketData.
    if (mode != '0' && mode != '\0' && mode != '1') {
        CMarketRspInfoField e = error_record(5, "unknown subscription mode");
        post([e, reqid](CQXMarketDataSpi* s) mutable { s->OnRspError(&e, reqid, true); });
        return result;
    }
    // A refusal comes as an OnRspMarketData carrying the echoed answer and the error, while the
    // call itself returns result, 0 at this point.
    auto refuse = [&](int id, const std::string& why) {
        CMarketRspInfoField e = error_record(id, why);
        post([answer, e, reqid](CQXMarketDataSpi* s) mutable { s->OnRspMarketData(&answer, &e, reqid, true); });
        return result;
    };
    if (!logged_in_) return refuse(kNotLoggedIn, "not logged in");
    if (codes.empty()) return refuse(4, "no codes given");
    // Mode '1' removes codes; '0' and zero add them.
    bool add = mode != '1';
    // Only what the trading service lists is quoted; one unknown code refuses the whole request.
    std::vector<std::pair<std::string, Quoted>> listed;
    for (const std::string& code : codes) {
        Quoted q;
        // Removals skip the lookup and keep a default Quoted; on an add, the first unknown code
        // refuses the request and no code is subscribed.
        if (add && !find_quoted(code, exchange, q))
            return refuse(kUnknownContract, "unknown contract " + exchange + " " + code);
        listed.emplace_back(code, q);
    }
    // The change takes effect after its answer, in request order, so the first push of a code
    // always follows the answer that subscribed it.
    CMarketRspInfoField ok = error_record(0, "");
    // codes and listed are captured by copy, so the change does not depend on the request after
    // the call returns; with sync on, it runs inside this call.
    post([this, answer, ok, reqid, add, codes, listed](CQXMarketDataSpi* s) mutable {
        s->OnRspMarketData(&answer, &ok, reqid, true);
        if (add)
            subscribe(listed);
        else
            unsubscribe(codes);
    });
    return result;
}

void StandinMarketApi::subscribe(const std::vector<std::pair<std::string, Quoted>>& listed) {
    {
        std::lock_guard<std::mutex> lock(quotes_m_);
        for (const auto& [code, quoted] : listed) {
            // A code already subscribed keeps its moving quote: a repeat subscription does not
            // reset it.
            if (quotes_.count(code)) continue;
            Quote q;
            q.exchange = quoted.exchange;
            // The state is seeded from the code's hash, so the start position, 1000 plus state %
            // 50000 (1000 to 50999), matches the PrePosition push later computes from the same
            // hash.
            q.state = hash(code);
            q.tick = quoted.tick;
            q.price = q.open = q.last = q.high = q.low = quoted.price;
            q.position = 1000 + q.state % 50000;
            quotes_[code] = q;
        }
    }
    // push receives a stopped() check, which it consults before each delivery.
    pusher_.start([this](const std::function<bool()>& stopped) { push(stopped); });
}

void StandinMarketApi::unsubscribe(const std::vector<std::string>& codes) {
    std::lock_guard<std::mutex> lock(quotes_m_);
    // Codes that are not subscribed are ignored; the pusher stops only once no code is left.
    for (const std::string& code : codes) quotes_.erase(code);
    if (quotes_.empty()) pusher_.stop();
}

void StandinMarketApi::stop_pushing() {
    std::lock_guard<std::mutex> lock(quotes_m_);
    quotes_.clear();
    // Clearing the quotes and stopping the pusher under one lock means no round is built for the
    // old subscriptions after this returns.
    pusher_.stop();
}

// How far, in ticks, the last price strays from the trading service's price.
constexpr int kBand = 3;

// One round: every subscribed code moves by a tick or stays, within the band around its price, and
// gets its four pushes. The book always straddles the trading service's price (best bid below it,
// best ask above it), so an order at the best quoted price fills there within the quoted range.
void StandinMarketApi::push(const std::function<bool()>& stopped) {
    // Building the round under quotes_m_ and delivering it after release lets a callback call
    // ReqMarketData, whose subscribe or unsubscribe takes quotes_m_, without waiting on this
    // thread.
    std::vector<Pushes> round;
    {
        std::lock_guard<std::mutex> lock(quotes_m_);
        std::uint32_t day = trade_day();
        std::uint64_t now = epoch_ms();
        std::string stamp = std::to_string(now);
        for (auto& [code, q] : quotes_) {
            // next % 3 is 0, 1 or 2, so the step is -1, 0 or +1 tick.
            int step = static_cast<int>(next(q.state) % 3) - 1;
            // With price 100, tick 0.5 and kBand 3, last stays within 98.5..101.5: at 101.5 a step
            // of +1 leaves it at 101.5.
            q.last = cents(std::clamp(q.last + step * q.tick, q.price - kBand * q.tick, q.price + kBand * q.tick));
            q.high = std::max(q.high, q.last);
            q.low = std::min(q.low, q.last);
            // Each round adds 1 to 20 to the volume and moves the open position by -3 to +3.
            long long vol = 1 + next(q.state) % 20;
            q.volume += vol;
            q.position += static_cast<long long>(next(q.state) % 7) - 3;
            // The side is 'B' when the price rose or stayed and 'S' when it fell.
            char side = step >= 0 ? 'B' : 'S';

            round.emplace_back();
            Pushes& p = round.back();
            // Zeroing the whole round entry leaves every text field that is not put empty and
            // every number not set zero.
            std::memset(static_cast<void*>(&p), 0, sizeof p);

            CMarketRtnMarketDataField& m = p.quote;
            put(m.ExchangeCode, q.exchange);
            put(m.TreatyCode, code);
            put(m.CurrPrice, price_text(q.last));
            put(m.CurrNumber, std::to_string(vol));
            put(m.High, price_text(q.high));
            put(m.Low, price_text(q.low));
            put(m.Open, price_text(q.open));
            put(m.IntradaySettlePrice, price_text((q.high + q.low) / 2));
            put(m.Time, stamp);
            put(m.FilledNum, std::to_string(q.volume));
            put(m.HoldNum, std::to_string(q.position));
            // The limits are 10% either side of the open: an open of 100 gives "90.00" and
            // "110.00".
            put(m.LimitDownPrice, price_text(q.open * 0.9));
            put(m.LimitUpPrice, price_text(q.open * 1.1));
            put(m.TradeDay, std::to_string(day));
            put(m.TradeFlag, "0");
            put(m.DataTimestamp, stamp);
            put(m.DataSourceId, "standin");
            put(m.CanSellVol, "0");
            put(m.QuoteType, "1");
            put(m.AggressorSide, std::string(1, side));
            put(m.PreSettlementPrice, price_text(q.open));

            CMarketRtnSnapDataField& n = p.snap;
            put(n.ExchangeCode, q.exchange);
            put(n.TreatyCode, code);
            n.CurrPrice = q.last;
            n.CurrNumber = vol;
            // The snapshot's Time is the millisecond count itself; the quote's Time holds the same
            // value as text.
            n.Time = now;
            n.FilledNum = q.volume;
            n.HoldNum = q.position;
            n.TradeDay = day;
            put(n.DataSourceId, "standin");
            // Turnover is the last price times the cumulative volume, not a sum over each trade's
            // price.
            n.Turnover = q.last * static_cast<double>(q.volume);

            // Ten levels each side, one tick apart, in the record's field arrangement.
            double* bid[] = {&n.BuyPrice, &n.BuyPrice2, &n.BuyPrice3, &n.BuyPrice4, &n.BuyPrice5,
                             &n.BuyPrice6, &n.BuyPrice7, &n.BuyPrice8, &n.BuyPrice9, &n.BuyPrice10};
            double* ask[] = {&n.SalePrice, &n.SalePrice2, &n.SalePrice3, &n.SalePrice4, &n.SalePrice5,
                             &n.SalePrice6, &n.SalePrice7, &n.SalePrice8, &n.SalePrice9, &n.SalePrice10};
            std::int64_t* bidv[] = {&n.BuyNumber, &n.BuyNumber2, &n.BuyNumber3, &n.BuyNumber4, &n.BuyNumber5,
                                    &n.BuyNumber6, &n.BuyNumber7, &n.BuyNumber8, &n.BuyNumber9, &n.BuyNumber10};
            std::int64_t* askv[] = {&n.SaleNumber, &n.SaleNumber2, &n.SaleNumber3, &n.SaleNumber4, &n.SaleNumber5,
                                    &n.SaleNumber6, &n.SaleNumber7, &n.SaleNumber8, &n.SaleNumber9, &n.SaleNumber10};
            char (*tbid[])[256] = {&m.BuyPrice, &m.BuyPrice2, &m.BuyPrice3, &m.BuyPrice4, &m.BuyPrice5,
                                   &m.BuyPrice6, &m.BuyPrice7, &m.BuyPrice8, &m.BuyPrice9, &m.BuyPrice10};
            char (*task[])[256] = {&m.SalePrice, &m.SalePrice2, &m.SalePrice3, &m.SalePrice4, &m.SalePrice5,
                                   &m.SalePrice6, &m.SalePrice7, &m.SalePrice8, &m.SalePrice9, &m.SalePrice10};
            char (*tbidv[])[256] = {&m.BuyNumber, &m.BuyNumber2, &m.BuyNumber3, &m.BuyNumber4, &m.BuyNumber5,
                                    &m.BuyNumber6, &m.BuyNumber7, &m.BuyNumber8, &m.BuyNumber9, &m.BuyNumber10};
            char (*taskv[])[256] = {&m.SaleNumber, &m.SaleNumber2, &m.SaleNumber3, &m.SaleNumber4, &m.SaleNumber5,
                                    &m.SaleNumber6, &m.SaleNumber7, &m.SaleNumber8, &m.SaleNumber9, &m.SaleNumber10};
            // Bids start below the lower of last and price, asks above the higher: with price 100,
            // last 101 and tick 0.5, bids are 99.5, 99.0 and so on, asks 101.5, 102.0 and so on;
            // bids are floored at 0.
            for (int k = 0; k < 10; ++k) {
                *bid[k] = std::max(0.0, cents(std::min(q.last, q.price) - (k + 1) * q.tick));
                *ask[k] = cents(std::max(q.last, q.price) + (k + 1) * q.tick);
                *bidv[k] = 1 + next(q.state) % 50;
                *askv[k] = 1 + next(q.state) % 50;
                // The text levels are printed from the already rounded numbers, so each text reads
                // back as its numeric field.
                put(*tbid[k], price_text(*bid[k]));
                put(*task[k], price_text(*ask[k]));
                put(*tbidv[k], std::to_string(*bidv[k]));
                put(*taskv[k], std::to_string(*askv[k]));
            }
            put(m.HideBuyPrice, "0");
            put(m.HideBuyNumber, "0");
            put(m.HideSalePrice, "0");
            put(m.HideSaleNumber, "0");

            CMarketRtnDealDataField& d = p.deal;
            put(d.ExchangeCode, q.exchange);
            put(d.TreatyCode, code);
            d.TradePrice = q.last;
            d.TradeVol = vol;
            d.AggressorSide = side;
            d.TradeFlag = '0';
            d.DateTimestamp = now;

            CMarketRtnStatisticsDataField& t = p.stats;
            put(t.ExchangeCode, q.exchange);
            put(t.TreatyCode, code);
            t.HighPrice = q.high;
            t.LowPrice = q.low;
            t.OpenPrice = q.open;
            t.IntradaySettlePrice = (q.high + q.low) / 2;
            t.HighLimit = q.open * 1.1;
            t.LowLimit = q.open * 0.9;
            t.Position = q.position;
            // hash(code) is the code's starting state, so PrePosition equals the position the code
            // started with when subscribed.
            t.PrePosition = 1000 + hash(code) % 50000;
            t.OpenPrxBitFlag = '1';
            t.SetlPrxBitFlag = '0';
            t.DateTimestamp = now;
            put(t.DataSourceId, "standin");
        }
    }
    // Codes are delivered in map order with four callbacks each, and stopped() is checked before
    // every one, so a stop takes effect within a round.
    for (Pushes& p : round) {
        // Each delivery waits for the sink; an unregistered sink or a stop ends the round.
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnMarketData(&p.quote); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnSnapData(&p.snap); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnDealData(&p.deal); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnStatisticsData(&p.stats); })) return;
    }
}

}  // namespace standin

namespace QXMARKET {

CQXMarketDataApi* CQXMarketDataApi::CreateMarketApi(bool bRecordLog, const char* pszLogFileName, char cIsFutureMode) {
    // A null log file name is recorded and passed on as an empty string; the mode is recorded as
    // its unsigned char value.
    std::string file = pszLogFileName ? pszLogFileName : "";
    standin::recorder().note("CQXMarketDataApi::CreateMarketApi", nullptr, 0, 0, {file},
                             {bRecordLog ? 1 : 0, static_cast<unsigned char>(cIsFutureMode)});
    return standin::make_object<standin::StandinMarketApi>("CQXMarketDataSpi", bRecordLog, file, cIsFutureMode);
}

const char* CQXMarketDataApi::GetVersion() {
    // The recorded name is passed along with the class, so version_text can note the call under
    // it.
    return standin::version_text<CQXMarketDataApi>("CQXMarketDataApi::GetVersion");
}

}  // namespace QXMARKET
