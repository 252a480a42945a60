// The market-data library's fire table, one entry per callback of its interface's callback list.
#include "qx/md/QXMarketApi.h"
#include "standin/harness/fire_tables.h"

namespace standin {

const TargetOf<QXMARKET::CQXMarketDataSpi>::Table& market_fire_table() {
    static const TargetOf<QXMARKET::CQXMarketDataSpi>::Table table = {
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(QXMARKET::CQXMarketDataSpi, QXMARKET::CMarketRspInfoField, kind, N, R)
#include "qx/md/market_callbacks.inc"
    };
    return table;
}

bool knows_callback(const std::string& family, const std::string& callback) {
    return family == "CQXMarketDataSpi" && market_fire_table().count(callback) != 0;
}

}  // namespace standin
