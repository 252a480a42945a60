// The fire tables (see TargetOf): for each callback interface, every callback of its list by name,
// which the control interface's fire and flood call with a test's payload.
#pragma once

#include <string>

#include "standin/harness/payload.h"
#include "standin/harness/target.h"

namespace Quexlink {
class IFutureEvent;
class IStockEvent;
}  // namespace Quexlink
namespace QXMARKET {
class CQXMarketDataSpi;
}  // namespace QXMARKET

// A table's entries: how a test's payload becomes the arguments of each kind of callback in an
// interface's callback list, QX_CB(kind, Name, record). `E` is the interface's error record.
#define QX_FIRE_NONE(N, R, E) s->On##N();
#define QX_FIRE_INT(N, R, E) s->On##N(p.reqid);
#define QX_FIRE_TWO_BOOLS(N, R, E) s->On##N(p.reqid != 0, p.last);
#define QX_FIRE_ERROR(N, R, E) s->On##N(p.error<E>(), p.reqid, p.last);
#define QX_FIRE_DATA(N, R, E) s->On##N(p.record<R>(), p.error<E>(), p.reqid, p.last);
#define QX_FIRE_PUSH(N, R, E) s->On##N(p.record<R>());
#define QX_FIRE_ENTRY(Spi, E, kind, N, R) \
    {"On" #N, [](Spi* s, [[maybe_unused]] Payload& p) { QX_FIRE_##kind(N, R, E) }},

namespace standin {

// The trading library's (trading_fire_tables.cpp) and the market-data library's
// (market_fire_table.cpp).
const TargetOf<Quexlink::IFutureEvent>::Table& future_fire_table();
const TargetOf<Quexlink::IStockEvent>::Table& stock_fire_table();
const TargetOf<QXMARKET::CQXMarketDataSpi>::Table& market_fire_table();

// Whether this library has `callback` ("OnRtnOrder") in the callback interface `family`
// ("IFutureEvent"), whether or not it has made an object of that interface yet.
bool knows_callback(const std::string& family, const std::string& callback);

}  // namespace standin
