// The services' common rules: refusal texts, the reading of quantities, prices and sides, numbers
// rounded and written.
#include "standin/service/rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace standin {

namespace refuse {

// Each function returns its fixed id together with its text; id 0 is never used, because a Refusal
// with id 0 reads as no refusal.
Refusal credentials_required() {
    return {1, "user id and password are required"};
}

// For example, required("a contract code") gives "a contract code is required".
Refusal required(const std::string& what) {
    return {2, what + " is required"};
}

Refusal empty_new_password() {
    return {3, "the new password is empty"};
}

Refusal no_codes() {
    return {4, "no codes given"};
}

Refusal unknown_mode() {
    return {5, "unknown subscription mode"};
}

Refusal not_logged_in() {
    return {10, "not logged in"};
}

Refusal unknown_contract(const std::string& exchange, const std::string& code) {
    // With exchange "SH" and code "600000" the text is "unknown contract SH 600000"; with an empty
    // exchange it is "unknown contract 600000".
    return {11, "unknown contract " + (exchange.empty() ? code : exchange + " " + code)};
}

Refusal bad_side() {
    return {12, "BidAskFlag must be 1 (buy) or 2 (sell)"};
}

Refusal bad_quantity(const char* field) {
    return {13, std::string(field) + " must be a whole number from 1 to 1000000"};
}

Refusal bad_price(const char* field) {
    return {14, std::string(field) + " must be a number above 0"};
}

Refusal bad_order_type() {
    return {15, "OrderType must be 1 (limit) or 2 (market)"};
}

Refusal unknown_order() {
    return {16, "no such order"};
}

Refusal order_not_open(const std::string& order_no) {
    return {17, "order " + order_no + " is no longer open"};
}

Refusal not_enough_shares() {
    return {18, "not enough shares to sell"};
}

Refusal not_enough_cash() {
    return {19, "not enough cash"};
}

}  // namespace refuse

bool parse_quantity(const std::string& text, int& out) {
    // Seven digits at most, so the value fits before it is compared.
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    long v = std::strtol(text.c_str(), nullptr, 10);
    // Leading zeros pass: "0000012" gives 12. "0" and "1000001" are rejected here.
    if (v <= 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_price(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // A nonzero `*end` rejects trailing text such as "12.5x"; `isfinite` rejects "inf" and "nan".
    if (*end != 0 || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

bool parse_side(const std::string& text, bool& buy) {
    if (text != "1" && text != "2") return false;
    buy = text == "1";
    return true;
}

double rounded(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    // For example, rounded(19.996, 2) scales to 1999.6, rounds to 2000 and gives back 20.0.
    return std::round(v * scale) / scale;
}

std::string fixed(double v, int decimals) {
    char b[64];
    // fixed(20.0) gives "20.00".
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

std::string numbered(const char* prefix, int n) {
    char b[32];
    // The number is zero-padded to six digits: numbered("SYS", 42) gives "SYS000042". Above 999999
    // the number simply takes more digits.
    std::snprintf(b, sizeof b, "%s%06d", prefix, n);
    return b;
}

}  // namespace standin
