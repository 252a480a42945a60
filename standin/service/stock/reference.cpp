// The stock service's reference data and the queries of it that only the stock interface asks
// (exchanges, currencies and the version are answered by the trading-object template): the
// price-tick table and the stocks. Answered to anyone, logged in or not.
#include "standin/service/stock/reference.h"

#include <string>
#include <vector>

#include "standin/service/clock.h"
#include "standin/service/contracts.h"
#include "standin/service/stock/api.h"

namespace standin {

using namespace Quexlink;

// Names in Chinese are written as UTF-8 escapes, so the source reads the same under any compiler's
// source character set.
const Listing& stock_listing() {
    static const Listing listing = {
        {
            // Stock Exchange of Hong Kong
            {"SEHK", "\xe9\xa6\x99\xe6\xb8\xaf\xe8\x81\x94\xe5\x90\x88\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80",
             "Stock Exchange of Hong Kong", "T+2", "", ""},
            // Shanghai Stock Exchange
            {"SSE", "\xe4\xb8\x8a\xe6\xb5\xb7\xe8\xaf\x81\xe5\x88\xb8\xe4\xba\xa4\xe6\x98\x93\xe6\x89\x80",
             "Shanghai Stock Exchange", "T+1", "", ""},
        },
        {
            {"HKD", 1, 1.0, "\xe6\xb8\xaf\xe5\xb8\x81", "Hong Kong Dollar"},     // Hong Kong dollar
            {"USD", 0, 7.8, "\xe7\xbe\x8e\xe5\x85\x83", "US Dollar"},            // US dollar
            {"CNY", 0, 1.08, "\xe4\xba\xba\xe6\xb0\x91\xe5\xb8\x81", "Renminbi"},  // renminbi
        },
        // "Stand-in trading service"
        "\xe6\xa8\xa1\xe6\x8b\x9f\xe4\xba\xa4\xe6\x98\x93\xe6\x9c\x8d\xe5\x8a\xa1",
        "Stand-in trading service",
    };
    return listing;
}

bool StandinStockApi::ReqQryTick(CStockQryTickField* req, int reqid) {
    bool result;
    if (!answer("ReqQryTick", req, reqid, result)) return result;
    std::vector<CStockRspTickField> rows;
    for (const TickRow& t : kTicks) {
        auto r = zeroed<CStockRspTickField>();
        put(r.UpperTickCode, kTickCode);
        put(r.PriceFrom, t.from);
        put(r.UpperTick, t.tick);
        put(r.ProductDot, "1");
        put(r.DotNum, t.decimals);
        put(r.LowerTick, "1");
        rows.push_back(r);
    }
    answer_rows(&IStockEvent::OnRspQryTick, rows, reqid);
    return result;
}

bool StandinStockApi::ReqQryInstrument(CStockQryInstrumentField* req, int reqid) {
    bool result;
    if (!answer("ReqQryInstrument", req, reqid, result)) return result;
    // One page holds every instrument: a later page is empty.
    std::string exchange = get(req->ExchangeNo);
    const Listing& listing = stock_listing();
    std::vector<CStockRspInstrumentField> rows;
    for (const Instrument& i : kInstruments) {
        if (req->PageIndex > 1 || (!exchange.empty() && exchange != i.exchange)) continue;
        auto r = zeroed<CStockRspInstrumentField>();
        put(r.ExchangeNo, i.exchange);
        put(r.ExchangeName, listing.exchange(i.exchange).name);
        put(r.CommodityNo, i.code);
        put(r.CommodityName, i.name);
        put(r.CommodityType, "S");
        put(r.CurrencyNo, listing.currency().no);
        put(r.CurrencyName, listing.currency().name);
        r.ProductDot = 1.0;
        r.UpperTick = tick_for(i.price);
        r.SettlePrice = i.price;
        r.DotNum = 3;
        r.LowerTick = 1;
        put(r.UpperTickCode, kTickCode);
        put(r.LotSize, std::to_string(i.lot));
        put(r.CommodityFNameEN, i.name_en);
        put(r.CanSell, "1");
        put(r.LastUpdateDay, today());
        rows.push_back(r);
    }
    answer_rows(&IStockEvent::OnRspQryInstrument, rows, reqid);
    return result;
}

}  // namespace standin
