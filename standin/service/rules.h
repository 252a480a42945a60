// What the three services answer alike: how they read quantities, prices and sides from a
// request's text, how they round and write numbers, and their refusals (one id and one text each,
// whichever service refuses) as the error record of either interface.
#pragma once

#include <string>

#include "standin/service/fields.h"

namespace standin {

// A request a service does not carry out: its error id and why; id 0 is no refusal.
struct Refusal {
    int id = 0;
    std::string why;
    explicit operator bool() const { return id != 0; }
};

// Every refusal of the services. Ids 1 to 5 answer the session and subscription requests; 10 and
// above the orders, their changes and everything that needs a login.
namespace refuse {
Refusal credentials_required();               // 1: a login without user id or password
Refusal required(const std::string& what);    // 2: a request without the field it needs
Refusal empty_new_password();                 // 3
Refusal no_codes();                           // 4: a subscription naming no code
Refusal unknown_mode();                       // 5: a subscription mode other than 0 or 1
Refusal not_logged_in();                      // 10
Refusal unknown_contract(const std::string& exchange, const std::string& code);  // 11
Refusal bad_side();                           // 12
Refusal bad_quantity(const char* field);      // 13
Refusal bad_price(const char* field);         // 14
Refusal bad_order_type();                     // 15
Refusal unknown_order();                      // 16
Refusal order_not_open(const std::string& order_no);  // 17
Refusal not_enough_shares();                  // 18
Refusal not_enough_cash();                    // 19
}  // namespace refuse

// The error record of an answer (`E`: either interface's): the refusal, or none.
template <class E>
E error_record(const Refusal& refusal = {}) {
    auto e = zeroed<E>();
    e.ErrorID = refusal.id;
    put(e.ErrorMsg, refusal.why);
    return e;
}

// A login record (`R`: either interface's) without its user id or password is refused.
template <class R>
Refusal check_login(const R& req) {
    return get(req.UserId).empty() || get(req.UserPwd).empty() ? refuse::credentials_required() : Refusal{};
}

// A quantity: digits alone, from 1 to 1,000,000.
bool parse_quantity(const std::string& text, int& out);
// A price: a number above 0 and nothing after it.
bool parse_price(const std::string& text, double& out);
// The side of an order: "1" buys, "2" sells.
bool parse_side(const std::string& text, bool& buy);

// `v` at `decimals` decimals, free of binary noise: a price and its text read back the same.
double rounded(double v, int decimals);
// The text of `v` with `decimals` decimals.
std::string fixed(double v, int decimals = 2);
// A serial number of six digits after `prefix` ("ORD000001").
std::string numbered(const char* prefix, int n);

}  // namespace standin
