// The trading library's fire tables, one entry per callback of each interface's callback list.
#include "qx/td/QXFutureApi.h"
#include "qx/td/QXStockApi.h"
#include "standin/harness/fire_tables.h"

namespace standin {

// Built once, on the first call; each QX_CB line of the included list expands through
// QX_FIRE_ENTRY to "On" plus the callback's name, mapped to a function that unpacks the payload
// into that callback's arguments.
const TargetOf<Quexlink::IFutureEvent>::Table& future_fire_table() {
    static const TargetOf<Quexlink::IFutureEvent>::Table table = {
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(Quexlink::IFutureEvent, Quexlink::CFutureRspInfoField, kind, N, R)
#include "qx/td/future_callbacks.inc"
    };
    return table;
}

const TargetOf<Quexlink::IStockEvent>::Table& stock_fire_table() {
    static const TargetOf<Quexlink::IStockEvent>::Table table = {
#define QX_CB(kind, N, R) QX_FIRE_ENTRY(Quexlink::IStockEvent, Quexlink::CStockRspInfoField, kind, N, R)
#include "qx/td/stock_callbacks.inc"
    };
    return table;
}

// Only the two trading families are known; any other family name gives false.
bool knows_callback(const std::string& family, const std::string& callback) {
    if (family == "IFutureEvent") return future_fire_table().count(callback) != 0;
    if (family == "IStockEvent") return stock_fire_table().count(callback) != 0;
    return false;
}

}  // namespace standin
