// Stand-in for the stock half of the trading library: the factory, and the order requests and
// account queries, answered from the session's book. Reference queries are in reference.cpp, the
// session's requests in the trading-object template.
#include "standin/service/stock/api.h"

#include <string>
#include <vector>

#include "standin/harness/fire_tables.h"
#include "standin/service/clock.h"
#include "standin/service/stock/reference.h"

namespace standin {

using namespace Quexlink;

// The stock listing passed here supplies the exchanges and currencies that the reference queries
// answer from.
StandinStockApi::StandinStockApi(bool log, const std::string& file, const std::string& dir)
    : TradingObject("CStockApi", stock_fire_table(), log, file, dir, stock_listing()) {}

void StandinStockApi::Reserved0() {
    // Apart from being recorded, a call here counts as a violation and does nothing.
    recorder().note("CStockApi::Reserved0", nullptr, 0, 0);
    recorder().violation("CStockApi::Reserved0 called: the table's first entry is not for the modules");
}

// ---- orders: these need a login ---------------------------------------------------------------

bool StandinStockApi::ReqOrderInsert(CStockReqOrderInsertField* req, int reqid) {
    // The lambda builds the answer into `out` while holding the session's book.
    return book_request("ReqOrderInsert", req, reqid, [&](StockBook& b, Outbox<IStockEvent>& out) {
        StockOrder o;
        o.placed = *req;
        o.local_no = get(req->LocalNo);
        o.date = today();
        o.time = now();
        // An unknown contract leaves `instrument` null, and `check_order` is told whether it was
        // found.
        o.instrument = find_instrument(get(req->ContractCode), get(req->ExchangeCode));
        Refusal refused = check_order(b, o.instrument != nullptr, *req, o);
        // No price: at the market.
        std::string price = get(req->OrderPrice);
        if (!refused && !price.empty() && !parse_price(price, o.price)) refused = refuse::bad_price("OrderPrice");
        // The carry check runs only once every text field has passed, with the price already
        // parsed; for a market order that price is still the one `check_order` left.
        if (!refused) refused = b.can_carry(o, o.qty, o.price);
        if (refused) {
            // The refusal repeats the request's own text; the order gets no number and no push.
            o.qty = 0;
            o.price = 0;
            // Quantity and price are zeroed before the record is built, and the request's own
            // texts are then written back over them.
            auto r = b.order_fields<CStockRspOrderInsertField>(o);
            put(r.OrderQty, get(req->OrderQty));
            put(r.OrderPrice, get(req->OrderPrice));
            put(r.ErrorCode, std::to_string(refused.id));
            put(r.OrderState, "Refused");
            add(out, &IStockEvent::OnRspOrderInsert, &r, error_record<ErrorRecord>(refused), reqid, true);
            return;
        }
        // A number is taken only after every check has passed, so refusals use none. The first
        // order gets "000001" and "SYS000001".
        int n = ++b.next_order;
        o.order_no = numbered("", n);
        o.system_no = numbered("SYS", n);
        b.orders.push_back(o);
        // `placed` is given the book's stored copy, not the local `o`, so whatever it changes
        // stays in the book.
        b.placed(b.orders.back(), out, reqid);
    });
}

bool StandinStockApi::ReqOrderModify(CStockReqOrderModifyField* req, int reqid) {
    return modify_request("ReqOrderModify", req, reqid, &IStockEvent::OnRspOrderModify);
}

bool StandinStockApi::ReqOrderCancel(CStockReqOrderCancelField* req, int reqid) {
    return cancel_request("ReqOrderCancel", req, reqid, &IStockEvent::OnRspOrderCancel);
}

// ---- queries of the account: these need a login ----------------------------------------------

bool StandinStockApi::ReqQryOrder(CStockQryOrderField* req, int reqid) {
    return order_query("ReqQryOrder", req, reqid, &IStockEvent::OnRspQryOrder);
}

bool StandinStockApi::ReqQryTrade(CStockQryTradeField* req, int reqid) {
    return account_query("ReqQryTrade", req, reqid, &IStockEvent::OnRspQryTrade, [req](StockBook& b) {
        // The fills returned are those after the filled number the request names.
        return b.fills_after(get(req->lastFilledNo));
    });
}

bool StandinStockApi::ReqQryCapital(CStockQryCapitalField* req, int reqid) {
    return account_query("ReqQryCapital", req, reqid, &IStockEvent::OnRspQryCapital, [](StockBook& b) {
        // The capital query always answers with exactly one row.
        return std::vector<CStockRspCapitalField>{b.capital_answer()};
    });
}

bool StandinStockApi::ReqQryPosition(CStockQryPositionField* req, int reqid) {
    return account_query("ReqQryPosition", req, reqid, &IStockEvent::OnRspQryPosition, [](StockBook& b) {
        std::vector<CStockRspPositionField> rows;
        for (const auto& entry : b.holdings)
            if (entry.second.shares > 0) rows.push_back(b.position(entry.second));
        return rows;
    });
}

}  // namespace standin

namespace Quexlink {

CStockApi* CStockApi::CreateStockApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir) {
    // The trading object is created under the sink name "IStockEvent", with the log flag, file
    // name and directory passed on as given.
    return standin::create_trading<standin::StandinStockApi>("CStockApi::CreateStockApi", "IStockEvent", bRecordLog,
                                                             pszLogFileName, pszLogFileDir);
}

const char* CStockApi::GetVersion() {
    return standin::version_text<CStockApi>("CStockApi::GetVersion");
}

}  // namespace Quexlink
