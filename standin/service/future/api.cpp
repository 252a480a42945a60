// Stand-in for the futures half of the trading library: the factory, and the order requests and
// account queries, answered from the session's book. Reference queries are in reference.cpp, the
// session's requests in the trading-object template.
#include "standin/service/future/api.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "standin/harness/fire_tables.h"
#include "standin/service/clock.h"
#include "standin/service/future/reference.h"

namespace standin {

using namespace Quexlink;

// Hands TradingObject the library class name, the futures callback table and the futures listing,
// with the log flag, file and directory as the factory passed them.
StandinFutureApi::StandinFutureApi(bool log, const std::string& file, const std::string& dir)
    : TradingObject("CFutureApi", future_fire_table(), log, file, dir, future_listing()) {}

// ---- orders: these need a login ---------------------------------------------------------------

bool StandinFutureApi::ReqOrderInsert(CFutureReqOrderInsertField* req, int reqid) {
    // The job either answers with a refusal and leaves the book unchanged, or numbers the order,
    // stores it and passes the stored order to the book's placed.
    return book_request("ReqOrderInsert", req, reqid, [&](FutureBook& b, Outbox<IFutureEvent>& out) {
        FutureOrder o;
        o.placed = *req;
        o.contract = find_contract(get(req->ContractCode), get(req->ExchangeCode));
        std::string type = get(req->OrderType);
        // Only types "1" and "2" are accepted; a market order's OrderPrice is never parsed, so it
        // may be empty or anything.
        o.market = type == "2";
        // Refusals come in a fixed order: login, listed contract, side, quantity, then type, then
        // price; a request failing several gets only the first, so an unknown contract with type
        // "9" is refused as an unknown contract.
        Refusal refused = check_order(b, o.contract != nullptr, *req, o);
        if (!refused && type != "1" && type != "2")
            refused = refuse::bad_order_type();
        else if (!refused && !o.market && !parse_price(get(req->OrderPrice), o.price))
            refused = refuse::bad_price("OrderPrice");
        if (refused) {
            // The refusal repeats the request; the order gets no number and no push.
            auto r = zeroed<CFutureRspOrderInsertField>();
            // Every field is copied from the request as text, not as parsed, so a refused quantity
            // or price appears exactly as sent.
            put(r.UserId, get(req->UserId));
            put(r.AccountNo, get(req->AccountNo));
            put(r.LocalNo, get(req->LocalNo));
            put(r.ExchangeCode, get(req->ExchangeCode));
            put(r.ContractCode, get(req->ContractCode));
            put(r.BidAskFlag, get(req->BidAskFlag));
            put(r.OrderQty, get(req->OrderQty));
            put(r.OrderPrice, get(req->OrderPrice));
            put(r.OrderType, type);
            put(r.OrderDate, today());
            put(r.OrderTime, now());
            put(r.ErrorCode, std::to_string(refused.id));
            put(r.OrderState, "5");
            put(r.TriggerPrice, get(req->TriggerPrice));
            put(r.TIF, get(req->TIF));
            put(r.OpenCloseFlag, get(req->OpenCloseFlag));
            put(r.Tag50, get(req->Tag50));
            add(out, &IFutureEvent::OnRspOrderInsert, &r, error_record<ErrorRecord>(refused), reqid, true);
            return;
        }
        // Order and system numbers share one counter, advanced only for accepted orders, so
        // refusals leave no gap: the first accepted order takes numbered("ORD", 1) and
        // numbered("SYS", 1).
        o.order_no = numbered("ORD", ++b.next_order);
        o.system_no = numbered("SYS", b.next_order);
        o.local_no = get(req->LocalNo);
        // A local number from the request is kept as is and does not advance next_local;
        // duplicates are possible, and a lookup by local number finds the newest.
        if (o.local_no.empty()) o.local_no = numbered("LOC", ++b.next_local);
        o.date = today();
        o.time = now();
        b.orders.push_back(o);
        // placed gets the element now in the book, so what it changes on the order is what later
        // queries see.
        b.placed(b.orders.back(), out, reqid);
    });
}

bool StandinFutureApi::ReqOrderModify(CFutureReqOrderModifyField* req, int reqid) {
    return modify_request("ReqOrderModify", req, reqid, &IFutureEvent::OnRspOrderModify);
}

bool StandinFutureApi::ReqOrderCancel(CFutureReqOrderCancelField* req, int reqid) {
    return cancel_request("ReqOrderCancel", req, reqid, &IFutureEvent::OnRspOrderCancel);
}

// ---- queries of the account: these need a login ----------------------------------------------

bool StandinFutureApi::ReqQryOrder(CFutureQryOrderField* req, int reqid) {
    return order_query("ReqQryOrder", req, reqid, &IFutureEvent::OnRspQryOrder);
}

bool StandinFutureApi::ReqQryTrade(CFutureQryTradeField* req, int reqid) {
    // With fills F1, F2, F3, lastFilledNo "F1" and page size "1" answer F2 only; an unknown or
    // empty lastFilledNo starts from F1.
    return account_query("ReqQryTrade", req, reqid, &IFutureEvent::OnRspQryTrade, [req](FutureBook& b) {
        // A page size that is not a quantity sets no limit.
        int limit = 0;
        if (!parse_quantity(get(req->maxItemNumOnePage), limit)) limit = 0;
        return b.fills_after(get(req->lastFilledNo), limit);
    });
}

bool StandinFutureApi::ReqQryCapital(CFutureQryCapitalField* req, int reqid) {
    // Always exactly one row, whatever the book holds.
    return account_query("ReqQryCapital", req, reqid, &IFutureEvent::OnRspQryCapital, [](FutureBook& b) {
        return std::vector<CFutureRspCapitalField>{b.capital_answer()};
    });
}

bool StandinFutureApi::ReqQryPosition(CFutureQryPositionField* req, int reqid) {
    // Rows follow kContracts order rather than the map's, and a contract held at quantity zero, or
    // never held, gets no row.
    return account_query("ReqQryPosition", req, reqid, &IFutureEvent::OnRspQryPosition, [](FutureBook& b) {
        std::vector<CFutureRspPositionField> rows;
        for (const Contract& c : kContracts) {
            auto it = b.holdings.find(&c);
            if (it != b.holdings.end() && it->second.qty != 0) rows.push_back(b.position_answer(c, it->second));
        }
        return rows;
    });
}

bool StandinFutureApi::ReqQryTotalPosition(CFutureQryTotalPositionField* req, int reqid) {
    // An AccountNo other than the session's answers no rows; an empty one means the session's
    // account.
    return account_query("ReqQryTotalPosition", req, reqid, &IFutureEvent::OnRspQryTotalPosition, [req](FutureBook& b) {
        std::string account = get(req->AccountNo);
        std::vector<CFutureRspTotalPositionField> rows;
        if (!account.empty() && account != b.account) return rows;
        for (const Contract& c : kContracts) {
            auto it = b.holdings.find(&c);
            if (it != b.holdings.end() && it->second.qty != 0) rows.push_back(b.order_record(nullptr, c));
        }
        return rows;
    });
}

}  // namespace standin

namespace Quexlink {

CFutureApi* CFutureApi::CreateFutureApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir) {
    return standin::create_trading<standin::StandinFutureApi>("CFutureApi::CreateFutureApi", "IFutureEvent",
                                                              bRecordLog, pszLogFileName, pszLogFileDir);
}

// The text lives in a per-thread copy, valid until this thread calls CFutureApi::GetVersion again.
const char* CFutureApi::GetVersion() {
    return standin::version_text<CFutureApi>("CFutureApi::GetVersion");
}

}  // namespace Quexlink
