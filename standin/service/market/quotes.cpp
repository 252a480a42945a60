// The market-data stand-in's quotes: the codes a session has subscribed, each wandering a tick at a
// time around the price the trading service fills it at, and the round of four pushes per code
// that the object's pusher thread delivers once per push interval.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "standin/service/clock.h"
#include "standin/service/fields.h"
#include "standin/service/market/api.h"
#include "standin/service/rules.h"

namespace standin {

using namespace QXMARKET;

namespace {

// How far, in ticks, the last price strays from the trading service's price.
constexpr int kBand = 3;

// Prices on whole cents, so that a price and its text read back as the same number.
double cents(double v) {
    return rounded(v, 2);
}

std::uint64_t epoch_ms() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// xorshift: cheap, and each code wanders along its own repeatable path.
unsigned next(unsigned& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// The four pushes of one code at one moment.
struct Pushes {
    CMarketRtnMarketDataField quote;
    CMarketRtnSnapDataField snap;
    CMarketRtnDealDataField deal;
    CMarketRtnStatisticsDataField stats;
};

}  // namespace

void StandinMarketApi::subscribe(const std::vector<std::pair<std::string, Quoted>>& listed) {
    {
        std::lock_guard<std::mutex> lock(quotes_m_);
        for (const auto& [code, quoted] : listed) {
            if (quotes_.count(code)) continue;
            Quote q;
            q.exchange = quoted.exchange;
            q.state = hash(code);
            q.tick = quoted.tick;
            q.price = q.open = q.last = q.high = q.low = quoted.price;
            q.position = 1000 + q.state % 50000;
            quotes_[code] = q;
        }
    }
    pusher_.start([this](const std::function<bool()>& stopped) { push(stopped); });
}

void StandinMarketApi::unsubscribe(const std::vector<std::string>& codes) {
    std::lock_guard<std::mutex> lock(quotes_m_);
    for (const std::string& code : codes) quotes_.erase(code);
    if (quotes_.empty()) pusher_.stop();
}

void StandinMarketApi::stop_pushing() {
    std::lock_guard<std::mutex> lock(quotes_m_);
    quotes_.clear();
    pusher_.stop();
}


// One round: every subscribed code moves by a tick or stays, within the band around its price, and
// gets its four pushes. The book always straddles the trading service's price (best bid below it,
// best ask above it), so an order at the best quoted price fills there within the quoted range.
void StandinMarketApi::push(const std::function<bool()>& stopped) {
    std::vector<Pushes> round;
    {
        std::lock_guard<std::mutex> lock(quotes_m_);
        std::uint32_t day = trade_day();
        std::uint64_t now = epoch_ms();
        std::string stamp = std::to_string(now);
        for (auto& [code, q] : quotes_) {
            int step = static_cast<int>(next(q.state) % 3) - 1;
            q.last = cents(std::clamp(q.last + step * q.tick, q.price - kBand * q.tick, q.price + kBand * q.tick));
            q.high = std::max(q.high, q.last);
            q.low = std::min(q.low, q.last);
            long long vol = 1 + next(q.state) % 20;
            q.volume += vol;
            q.position += static_cast<long long>(next(q.state) % 7) - 3;
            char side = step >= 0 ? 'B' : 'S';

            round.emplace_back();
            Pushes& p = round.back();
            std::memset(static_cast<void*>(&p), 0, sizeof p);

            CMarketRtnMarketDataField& m = p.quote;
            put(m.ExchangeCode, q.exchange);
            put(m.TreatyCode, code);
            put(m.CurrPrice, fixed(q.last));
            put(m.CurrNumber, std::to_string(vol));
            put(m.High, fixed(q.high));
            put(m.Low, fixed(q.low));
            put(m.Open, fixed(q.open));
            put(m.IntradaySettlePrice, fixed((q.high + q.low) / 2));
            put(m.Time, stamp);
            put(m.FilledNum, std::to_string(q.volume));
            put(m.HoldNum, std::to_string(q.position));
            put(m.LimitDownPrice, fixed(q.open * 0.9));
            put(m.LimitUpPrice, fixed(q.open * 1.1));
            put(m.TradeDay, std::to_string(day));
            put(m.TradeFlag, "0");
            put(m.DataTimestamp, stamp);
            put(m.DataSourceId, "standin");
            put(m.CanSellVol, "0");
            put(m.QuoteType, "1");
            put(m.AggressorSide, std::string(1, side));
            put(m.PreSettlementPrice, fixed(q.open));

            CMarketRtnSnapDataField& n = p.snap;
            put(n.ExchangeCode, q.exchange);
            put(n.TreatyCode, code);
            n.CurrPrice = q.last;
            n.CurrNumber = vol;
            n.Time = now;
            n.FilledNum = q.volume;
            n.HoldNum = q.position;
            n.TradeDay = day;
            put(n.DataSourceId, "standin");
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
            for (int k = 0; k < 10; ++k) {
                *bid[k] = std::max(0.0, cents(std::min(q.last, q.price) - (k + 1) * q.tick));
                *ask[k] = cents(std::max(q.last, q.price) + (k + 1) * q.tick);
                *bidv[k] = 1 + next(q.state) % 50;
                *askv[k] = 1 + next(q.state) % 50;
                put(*tbid[k], fixed(*bid[k]));
                put(*task[k], fixed(*ask[k]));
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
            t.PrePosition = 1000 + hash(code) % 50000;
            t.OpenPrxBitFlag = '1';
            t.SetlPrxBitFlag = '0';
            t.DateTimestamp = now;
            put(t.DataSourceId, "standin");
        }
    }
    for (Pushes& p : round) {
        // Each delivery waits for the sink; an unregistered sink or a stop ends the round.
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnMarketData(&p.quote); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnSnapData(&p.snap); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnDealData(&p.deal); })) return;
        if (stopped() || !sink.with([&](CQXMarketDataSpi* s) { s->OnRtnStatisticsData(&p.stats); })) return;
    }
}

}  // namespace standin
