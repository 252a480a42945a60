// What the futures and stock books share: the login they serve, the orders and how a request names
// one, the checks every order and change passes, and the fills the trade query pages through.
#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "standin/service/clock.h"
#include "standin/service/fields.h"
#include "standin/service/rules.h"

namespace standin {

enum class OrderState { Working, Filled, Cancelled };

// An order as a book keeps it; `Placed` is the interface's insert request.
template <class Placed>
struct OrderOf {
    Placed placed;  // the request as placed: the texts the answers repeat
    std::string order_no, system_no, local_no, date, time, cancel_time;
    OrderState state = OrderState::Working;
    bool buy = true;
    int qty = 0;
    double price = 0;  // 0: no price, at the market
    int filled = 0;
    double fill_price = 0;
    double fee = 0;
};

// The terms an order's answers repeat from the request as placed.
template <class R, class Req>
void put_terms(R& r, const Req& placed) {
    put(r.TriggerPrice, get(placed.TriggerPrice));
    put(r.TIF, get(placed.TIF));
    put(r.OpenCloseFlag, get(placed.OpenCloseFlag));
    put(r.StrategyId, get(placed.StrategyId));
    put(r.MaxShow, get(placed.MaxShow));
    put(r.MinQty, get(placed.MinQty));
}

// A session's book of orders (`Order`) and fills (`Fill`, the interface's trade record).
template <class Order, class Fill>
struct BookOf {
    std::mutex m;  // everything below: requests may come from several threads
    std::string user, account;
    std::vector<Order> orders;
    std::vector<Fill> fills;

    bool logged_in() const { return !user.empty(); }
    void sign_in(const std::string& who) {
        user = who;
        account = who + "01";
    }
    void sign_out() {
        user.clear();
        account.clear();
    }

    // The newest order with that number, else that system number, else that local number.
    Order* find(const std::string& order_no, const std::string& system_no, const std::string& local_no) {
        for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
            if (!order_no.empty() ? it->order_no == order_no
                                  : !system_no.empty() ? it->system_no == system_no
                                                       : !local_no.empty() && it->local_no == local_no)
                return &*it;
        }
        return nullptr;
    }

    // The order a modify or cancel request names (null when there is none), with the refusal when
    // it cannot change.
    template <class Req>
    Order* named(const Req& req, Refusal& refusal) {
        if (!logged_in()) {
            refusal = refuse::not_logged_in();
            return nullptr;
        }
        Order* o = find(get(req.OrderNo), get(req.SystemNo), get(req.LocalNo));
        if (!o)
            refusal = refuse::unknown_order();
        else if (o->state != OrderState::Working)
            refusal = refuse::order_not_open(o->order_no);
        return o;
    }

    // What the order query asks for: every order, or the one of that number.
    std::vector<const Order*> orders_numbered(const std::string& order_no) const {
        std::vector<const Order*> out;
        for (const Order& o : orders)
            if (order_no.empty() || o.order_no == order_no) out.push_back(&o);
        return out;
    }

    // What the trade query asks for: the fills after the one numbered `after` (all when it is
    // empty or names none), at most `limit` of them (0: no limit).
    std::vector<Fill> fills_after(const std::string& after, int limit = 0) const {
        std::size_t first = 0;
        for (std::size_t i = 0; i < fills.size(); ++i)
            if (!after.empty() && get(fills[i].FilledNo) == after) first = i + 1;
        std::vector<Fill> out;
        for (std::size_t i = first; i < fills.size() && (limit == 0 || out.size() < std::size_t(limit)); ++i)
            out.push_back(fills[i]);
        return out;
    }

    // What every answer about an order shows of the session and the order. The interface's book
    // adds the contract, the side, the price and the type, as that interface writes them.

    // An insert, modify or order-query answer: the order in `state`.
    template <class R>
    void put_order(R& r, const Order& o, const char* state) const {
        put(r.UserId, user);
        put(r.AccountNo, account);
        put(r.SystemNo, o.system_no);
        put(r.LocalNo, o.local_no);
        put(r.OrderNo, o.order_no);
        put(r.OrderQty, std::to_string(o.qty));
        put(r.OrderDate, o.date);
        put(r.OrderTime, o.time);
        put(r.ErrorCode, "0");
        put(r.OrderState, state);
        put_terms(r, o.placed);
        put(r.ExchangeTime, o.date + " " + o.time);
    }

    // A cancel answer: the order cancelled now as `cancel_no`.
    template <class R>
    void put_cancel(R& r, const Order& o, const std::string& cancel_no) const {
        put(r.UserId, user);
        put(r.AccountNo, account);
        put(r.SystemNo, o.system_no);
        put(r.LocalNo, o.local_no);
        put(r.OrderNo, o.order_no);
        put(r.CancelNo, cancel_no);
        put(r.OrderQty, std::to_string(o.qty));
        put(r.FilledQty, std::to_string(o.filled));
        put(r.CancelledQty, std::to_string(o.qty - o.filled));
        put(r.CancelledDate, today());
        put(r.CancelledTime, now());
        put(r.ErrorCode, "0");
    }

    // A trade: the whole order filled now as `fill_no`.
    template <class T>
    void put_fill(T& t, const Order& o, const std::string& fill_no) const {
        put(t.UserId, user);
        put(t.AccountNo, account);
        put(t.FilledNo, fill_no);
        put(t.OrderNo, o.order_no);
        put(t.SystemNo, o.system_no);
        put(t.LocalNo, o.local_no);
        put(t.BuySale, o.buy ? "1" : "2");
        put(t.FilledNumber, std::to_string(o.qty));
        put(t.FilledDate, today());
        put(t.FilledTime, now());
        put(t.Commsion, fixed(o.fee));
        put(t.OrderNumber, std::to_string(o.qty));
        put(t.FilledType, "1");
        put(t.ValidDate, today());
        put(t.AddReduce, get(o.placed.OpenCloseFlag));
    }
};

// A refused modify or cancel repeats how the request named the order, and the refusal's id.
template <class R, class Req>
void put_named_order(R& r, const Req& req, const Refusal& refused) {
    put(r.UserId, get(req.UserId));
    put(r.AccountNo, get(req.AccountNo));
    put(r.SystemNo, get(req.SystemNo));
    put(r.LocalNo, get(req.LocalNo));
    put(r.OrderNo, get(req.OrderNo));
    put(r.ExchangeCode, get(req.ExchangeCode));
    put(r.ContractCode, get(req.ContractCode));
    put(r.BidAskFlag, get(req.BidAskFlag));
    put(r.ErrorCode, std::to_string(refused.id));
}

// Whether record `R` has a Tag50 field (the futures records do, the stock ones do not).
template <class R, class = void>
struct HasTag50 : std::false_type {};
template <class R>
struct HasTag50<R, std::void_t<decltype(std::declval<R&>().Tag50)>> : std::true_type {};

// A refused modify also repeats the request's terms, the new ones where it gives them.
template <class R, class Req>
void put_refused_modify(R& r, const Req& req, const Refusal& refused) {
    put_named_order(r, req, refused);
    std::string new_qty = get(req.ModifyQty), new_price = get(req.ModifyPrice);
    put(r.OrderQty, new_qty.empty() ? get(req.OrderQty) : new_qty);
    put(r.OrderPrice, new_price.empty() ? get(req.OrderPrice) : new_price);
    put(r.OrderType, get(req.OrderType));
    put(r.TriggerPrice, get(req.ModifyTriggerPrice));
    put(r.TIF, get(req.TIF));
    if constexpr (HasTag50<R>::value) put(r.Tag50, get(req.Tag50));
}

// A refused cancel also repeats the request's terms.
template <class R, class Req>
void put_refused_cancel(R& r, const Req& req, const Refusal& refused) {
    put_named_order(r, req, refused);
    put(r.OrderQty, get(req.OrderQty));
    put(r.OrderPrice, get(req.OrderPrice));
    put(r.OrderType, get(req.OrderType));
    if constexpr (HasTag50<R>::value) put(r.Tag50, get(req.Tag50));
}

// The checks every order insert passes first, in this order: a login, a listed contract, a side
// and a quantity. Sets the order's side and quantity.
template <class Book, class Req, class Order>
Refusal check_order(const Book& b, bool listed, const Req& req, Order& o) {
    if (!b.logged_in()) return refuse::not_logged_in();
    if (!listed) return refuse::unknown_contract(get(req.ExchangeCode), get(req.ContractCode));
    if (!parse_side(get(req.BidAskFlag), o.buy)) return refuse::bad_side();
    if (!parse_quantity(get(req.OrderQty), o.qty)) return refuse::bad_quantity("OrderQty");
    return {};
}

// The new terms of a modify: the order's own, changed by the request's quantity and price where it
// gives them.
template <class Req>
Refusal check_changes(const Req& req, int& qty, double& price) {
    std::string new_qty = get(req.ModifyQty), new_price = get(req.ModifyPrice);
    if (!new_qty.empty() && !parse_quantity(new_qty, qty)) return refuse::bad_quantity("ModifyQty");
    if (!new_price.empty() && !parse_price(new_price, price)) return refuse::bad_price("ModifyPrice");
    return {};
}

}  // namespace standin
