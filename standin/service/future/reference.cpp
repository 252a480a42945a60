// The futures service's reference data and the queries of it that only the futures interface asks
// (exchanges, currencies and the version are answered by the trading-object template): commodities,
// contracts, trading hours and one calendar spread. Answered to anyone, logged in or not.
#include "standin/service/future/reference.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "standin/service/contracts.h"
#include "standin/service/future/api.h"

namespace standin {

using namespace Quexlink;

// Names in Chinese are written as UTF-8 escapes, so the source reads the same under any compiler's
// source character set.
const Listing& future_listing() {
    // The static local is built once, on the first call, and C++ makes that first build
    // thread-safe. An exchange with an empty summer begin makes the commodity-time answer write
    // Summer "0".
    static const Listing listing = {
        {
            // Chicago Mercantile Exchange
            {"CME", "\xe8\x8a\x9d\xe5\x8a\xa0\xe5\x93\xa5\xe5\x95\x86\xe4\xb8\x9a\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80",
             "Chicago Mercantile Exchange", "1", "2026-03-08", "2026-11-01"},
            // Singapore Exchange
            {"SGX", "\xe6\x96\xb0\xe5\x8a\xa0\xe5\x9d\xa1\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80", "Singapore Exchange", "1",
             "", ""},
        },
        {
            {"USD", 1, 1.0, "\xe7\xbe\x8e\xe5\x85\x83", "US Dollar"},                     // US dollar
            {"HKD", 0, 0.1282, "\xe6\xb8\xaf\xe5\xb8\x81", "Hong Kong Dollar"},           // Hong Kong dollar
            {"CNY", 0, 0.1389, "\xe4\xba\xba\xe6\xb0\x91\xe5\xb8\x81", "Chinese Yuan"},  // renminbi
        },
        // "Version notes: stand-in trading library"
        "\xe7\x89\x88\xe6\x9c\xac\xe8\xaf\xb4\xe6\x98\x8e\xef\xbc\x9a\xe6\xa8\xa1\xe6\x8b\x9f"
        "\xe4\xba\xa4\xe6\x98\x93\xe5\xba\x93",
        "Version notes: stand-in trading library",
    };
    return listing;
}

namespace {

// One calendar spread: buy the near crude-oil month, sell the next.
struct Leg {
    const Contract* contract;
    const char* direct;  // "1" buy, "2" sell
};
const char* const kSpreadCommodity = "CLS";
const char* const kSpreadContract = "2601-2602";
// The legs point at the first two entries of kContracts. The spread's commodity and contract codes
// are fixed text and are not derived from those legs.
const Leg kSpreadLegs[] = {{&kContracts[0], "1"}, {&kContracts[1], "2"}};

// The spread's price: the near leg's less the next one's.
double spread_price() {
    const Contract& near = *kSpreadLegs[0].contract;
    // Rounding to the near leg's decimals removes subtraction noise. 72.50 - 72.10 may compute as
    // 0.3999…, and rounding at 2 decimals gives 0.40.
    return rounded(near.price - kSpreadLegs[1].contract->price, near.commodity->decimals);
}

bool matches(const std::string& filter, const char* value) {
    // An empty filter matches every value. Otherwise the comparison is exact and case-sensitive.
    return filter.empty() || filter == value;
}

const Exchange& exchange_of(const Commodity& m) {
    return future_listing().exchange(m.exchange);
}

// The contract layout shared by the strategy and instrument answers.
template <class R>
R contract_record(const Contract& c, const std::string& commodity_code, const std::string& contract_no,
                  const std::string& name, const std::string& name_en, double price) {
    // The commodity code is passed in rather than taken from the contract, because the strategy
    // row uses the spread's code while the instrument row uses the commodity's own. Both
    // CommodityCode and CommodityNo receive it.
    auto r = zeroed<R>();
    const Commodity& m = *c.commodity;
    const Exchange& e = exchange_of(m);
    put(r.CommodityCode, commodity_code);
    put(r.ExchangeNo, m.exchange);
    put(r.ContractNo, contract_no);
    put(r.ContractFName, name);
    put(r.CommodityNo, commodity_code);
    put(r.CommodityFName, m.name);
    put(r.CommodityType, "F");
    put(r.CommodityFCurrencyNo, future_listing().currency().no);
    put(r.CurrencyFName, future_listing().currency().name);
    r.ProductDot = m.multiplier;
    r.UpperTick = m.tick;
    put(r.ExchangeName, e.name);
    r.LastSettlePrice = price;
    // The century is prefixed to the contract month, so "2601" becomes "202601".
    put(r.TradeMonth, std::string("20") + c.month);
    r.DotNum = m.decimals;
    r.LowerTick = 1;
    r.DotNumCarry = m.decimals;
    r.UpperTickCarry = m.tick;
    r.FreezenMoney = c.margin;
    r.FeeMoney = c.fee;
    put(r.LastTradeDay, c.last_trade_day);
    put(r.LastUpdateDay, c.last_trade_day);
    put(r.ContractFNameEN, name_en);
    put(r.CommodityFNameEN, m.name_en);
    return r;
}

}  // namespace

// Only the near leg's exchange is checked against the filter. When it does not match, recs stays
// empty and answer_rows still runs.
bool StandinFutureApi::ReqQryStrategy(CFutureQryStrategyField* req, int reqid) {
    bool result;
    // answer() records the request and sets result. When the request is refused, or answers are
    // switched off, the method returns that result without posting anything.
    if (!answer("ReqQryStrategy", req, reqid, result)) return result;
    std::vector<CFutureRspStrategyField> recs;
    const Contract& near = *kSpreadLegs[0].contract;
    if (matches(get(req->ExchangeNo), near.commodity->exchange)) {
        // "crude oil January spread"
        recs.push_back(contract_record<CFutureRspStrategyField>(
            near, kSpreadCommodity, kSpreadContract,
            "\xe5\x8e\x9f\xe6\xb2\xb9\x31\xe6\x9c\x88\xe4\xbb\xb7\xe5\xb7\xae", "Crude Oil Jan/Feb Spread",
            spread_price()));
    }
    answer_rows(&IFutureEvent::OnRspQryStrategy, recs, reqid);
    return result;
}

// Only the exchange filter applies here. RegDate is the same fixed text for every commodity.
bool StandinFutureApi::ReqQryCommodity(CFutureQryCommodityField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCommodity", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo);
    std::vector<CFutureRspCommodityField> recs;
    for (const Commodity& m : kCommodities) {
        if (!matches(exchange, m.exchange)) continue;
        auto r = zeroed<CFutureRspCommodityField>();
        put(r.CommodityNo, m.no);
        put(r.ExchangeNo, m.exchange);
        put(r.CommodityType, "F");
        put(r.Name, m.name);
        put(r.Enabled, "1");
        put(r.RegDate, "2020-01-01");
        put(r.CurrencyNo, future_listing().currency().no);
        r.ProductDot = m.multiplier;
        r.LowerTick = 1;
        r.UpperTick = m.tick;
        r.DotNum = m.decimals;
        put(r.ExchangeNo2, m.exchange);
        put(r.IsSFuture, "0");
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryCommodity, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryInstrument(CFutureQryInstrumentField* req, int reqid) {
    bool result;
    if (!answer("ReqQryInstrument", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo), commodity = get(req->CommodityNo), contract = get(req->ContractNo);
    std::vector<CFutureRspInstrumentField> recs;
    // One page holds the whole list; later pages are empty.
    if (req->PageIndex <= 1) {
        for (const Contract& c : kContracts) {
            const Commodity& m = *c.commodity;
            // The contract filter matches either the bare month or the full code that code_of
            // builds.
            if (!matches(exchange, m.exchange) || !matches(commodity, m.no) ||
                !(contract.empty() || contract == c.month || contract == code_of(c)))
                continue;
            recs.push_back(contract_record<CFutureRspInstrumentField>(c, m.no, c.month,
                                                                      std::string(m.name) + c.month,
                                                                      std::string(m.name_en) + " " + c.month, c.price));
        }
    }
    answer_rows(&IFutureEvent::OnRspQryInstrument, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryExchangeTime(CFutureQryExchangeTimeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryExchangeTime", req, reqid, result)) return result;
    std::vector<CFutureRspExchangeTimeField> recs;
    // The request's fields are never read, so every exchange is listed.
    for (const Exchange& e : future_listing().exchanges) {
        auto r = zeroed<CFutureRspExchangeTimeField>();
        put(r.Year, "2026");
        put(r.SummerBegin, e.summer_begin);
        put(r.WinterBegin, e.winter_begin);
        put(r.ExchangeNo, e.no);
        put(r.Name, e.name);
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryExchangeTime, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryCommodityTime(CFutureQryCommodityTimeField* req, int reqid) {
    bool result;
    if (!answer("ReqQryCommodityTime", req, reqid, result)) return result;
    std::string exchange = get(req->ExchangeNo), commodity = get(req->CommodityNo);
    std::vector<CFutureRspCommodityTimeField> recs;
    for (const Commodity& m : kCommodities) {
        if (!matches(exchange, m.exchange) || !matches(commodity, m.no)) continue;
        const Exchange& e = exchange_of(m);
        auto r = zeroed<CFutureRspCommodityTimeField>();
        // A session that opens in the evening crosses midnight.
        put(r.CrossTrade, std::strcmp(m.open, m.close) > 0 ? "1" : "0");
        put(r.Stage, "1");
        put(r.Summer, e.summer_begin[0] ? "1" : "0");
        put(r.Opendate, m.open);
        put(r.Closingdate, m.close);
        put(r.CommodityNo, m.no);
        put(r.ComName, m.name);
        put(r.ExchangeNo, m.exchange);
        put(r.ExName, e.name);
        recs.push_back(r);
    }
    answer_rows(&IFutureEvent::OnRspQryCommodityTime, recs, reqid);
    return result;
}

bool StandinFutureApi::ReqQryStrategyDetail(CFutureQryStrategyDetailField* req, int reqid) {
    bool result;
    if (!answer("ReqQryStrategyDetail", req, reqid, result)) return result;
    std::vector<CFutureRspStrategyDetailField> recs;
    // Each leg becomes one row, with SeqId running 1, 2. Every row carries the whole spread's
    // price, formatted at that leg's decimals. LegNum is the number of legs, and LastTradeDate
    // comes from the near leg.
    if (matches(get(req->StartegyCommodityNo), kSpreadCommodity)) {
        int seq = 0;
        double spread = spread_price();
        for (const Leg& leg : kSpreadLegs) {
            const Contract& c = *leg.contract;
            auto r = zeroed<CFutureRspStrategyDetailField>();
            put(r.StartegyCommodityNo, kSpreadCommodity);
            put(r.StartegyContractNo, kSpreadContract);
            put(r.Price, fixed(spread, c.commodity->decimals));
            r.LegNum = static_cast<int>(std::size(kSpreadLegs));
            put(r.LastTradeDate, kSpreadLegs[0].contract->last_trade_day);
            r.SeqId = ++seq;
            put(r.CommodityNo, c.commodity->no);
            put(r.ContractNo, c.month);
            put(r.Direct, leg.direct);
            r.Quantity = 1;
            put(r.Model, "1");
            put(r.ModifyDate, "2025-11-01");
            put(r.OrderMethod, "1");
            r.PriceTolerance = c.commodity->tick;
            r.PriceParam = 0;
            r.SuportQuantity = 1;
            r.MinMove = 1;
            recs.push_back(r);
        }
    }
    answer_rows(&IFutureEvent::OnRspQryStrategyDetail, recs, reqid);
    return result;
}

}  // namespace standin
