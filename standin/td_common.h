// What the futures and stock objects of the trading stand-in share: error records, texts of numbers
// and times, the lifecycle calls and session requests of both interfaces, and the ways answers go
// out.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qx/td/QXFutureStruct.h"
#include "standin/clock.h"
#include "standin/fields.h"
#include "standin/recorder.h"
#include "standin/settings.h"
#include "standin/object.h"

namespace standin {

// The stock interface's error record is the futures one under another name.
inline Quexlink::CFutureRspInfoField error_record(int id, const std::string& msg) {
    auto e = zeroed<Quexlink::CFutureRspInfoField>();
    e.ErrorID = id;
    put(e.ErrorMsg, msg);
    return e;
}

// Texts the answers write: a number with `decimals` decimals, a prefixed six-digit serial number
// ("ORD000001"), today's date and the time now.
inline std::string fixed(double v, int decimals = 2) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

inline std::string numbered(const char* prefix, int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%s%06d", prefix, n);
    return b;
}

inline std::string today() {
    return now_text("%Y-%m-%d");
}

inline std::string now() {
    return now_text("%H:%M:%S");
}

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

// A refused modify or cancel repeats how the request named the order.
template <class R, class Req>
void put_named_order(R& r, const Req& req) {
    put(r.UserId, get(req.UserId));
    put(r.AccountNo, get(req.AccountNo));
    put(r.SystemNo, get(req.SystemNo));
    put(r.LocalNo, get(req.LocalNo));
    put(r.OrderNo, get(req.OrderNo));
    put(r.ExchangeCode, get(req.ExchangeCode));
    put(r.ContractCode, get(req.ContractCode));
    put(r.BidAskFlag, get(req.BidAskFlag));
}

// A currency the currency query lists; currency_rows() is the query's answer for a list of them.
struct Currency {
    const char* no;
    int is_base;
    double rate;  // in the base currency
    const char* name;  // Chinese name
    const char* name_en;
};

template <std::size_t N>
std::vector<Quexlink::CFutureRspCurrencyField> currency_rows(const Currency (&list)[N]) {
    std::vector<Quexlink::CFutureRspCurrencyField> rows;
    for (const Currency& c : list) {
        auto r = zeroed<Quexlink::CFutureRspCurrencyField>();
        put(r.CurrencyNo, c.no);
        r.IsBase = c.is_base;
        r.ChangeRate = c.rate;
        put(r.CurrencyName, c.name);
        put(r.CurrencyNameEN, c.name_en);
        rows.push_back(r);
    }
    return rows;
}

// One library object of the trading library, futures or stock (`Api` its library class, `Spi` its
// callback interface): the lifecycle calls, the session requests (whose records both interfaces
// share), and the ways answers go out.
template <class Api, class Spi>
class TradingObject : public LibraryObject<Api, Spi> {
public:
    using Base = LibraryObject<Api, Spi>;
    using ErrorRecord = Quexlink::CFutureRspInfoField;
    // Answers built under a lock, posted in order by send() once it is given back (an answer
    // delivered on the requesting thread may make the next request from inside its callback).
    using Outbox = std::vector<std::function<void(Spi*)>>;

    // `cls` is the library class ("CFutureApi"); `currency` the account's currency.
    TradingObject(const char* cls, const typename Base::Table& table, bool log, const std::string& file,
                  const std::string& dir, const char* currency)
        : Base(cls, table), currency_(currency) {
        this->log_.open(log, dir, file);
        this->log_.line("Create" + this->cls_.substr(1));
    }

    void SetHeartBeatTimeout(int timeout) override {
        recorder().note(this->name("SetHeartBeatTimeout"), nullptr, 0, 0, {}, {timeout});
        if (!this->usable("SetHeartBeatTimeout")) return;
        this->log_.line("SetHeartBeatTimeout " + std::to_string(timeout));
    }

    bool ReqUserLogin(Quexlink::CFutureReqUserLoginField* req, int reqid) override {
        bool result;
        if (!answer("ReqUserLogin", req, reqid, result)) return result;
        std::string user = get(req->UserId);
        if (user.empty() || get(req->UserPwd).empty()) {
            reply(&Spi::OnRspUserLogin, error_record(1, "user id and password are required"), reqid);
            return result;
        }
        user_ = user;
        signed_in(user);
        reply(&Spi::OnRspUserLogin, error_record(0, ""), reqid);
        auto acc = zeroed<Quexlink::CFutureRspAccountField>();
        put(acc.UserId, user);
        put(acc.UserName, "Stand-in user " + user);
        put(acc.UserType, "1");
        put(acc.AccountNo, account());
        put(acc.IsSimulation, "1");
        put(acc.CurrencyNo, currency_);
        put(acc.UserState, "0");
        put(acc.HasSetQA, "1");
        put(acc.IsFirstLogin, "0");
        put(acc.MultiLogin, "1");
        put(acc.NyFlag, "0");
        reply(&Spi::OnRspAccount, acc, error_record(0, ""), reqid);
        return result;
    }

    bool ReqUserLogout(Quexlink::CFutureReqUserLogoutField* req, int reqid) override {
        bool result;
        if (!answer("ReqUserLogout", req, reqid, result)) return result;
        signed_out();
        reply(&Spi::OnRspUserLogout, error_record(0, ""), reqid);
        return result;
    }

    bool ReqSafeVerify(Quexlink::CFutureReqSafeVerifyField* req, int reqid) override {
        bool result;
        if (!answer("ReqSafeVerify", req, reqid, result)) return result;
        reply(&Spi::OnRspSafeVerify,
              get(req->VerifyCode).empty() && get(req->Answer).empty()
                  ? error_record(2, "an answer or a verification code is required")
                  : error_record(0, ""),
              reqid);
        return result;
    }

    bool ReqVerifyCode(Quexlink::CFutureReqVerifyCodeField* req, int reqid) override {
        bool result;
        if (answer("ReqVerifyCode", req, reqid, result)) reply(&Spi::OnRspVerifyCode, error_record(0, ""), reqid);
        return result;
    }

    bool ReqSetVerifyQA(Quexlink::CFutureReqSetVerifyQAField* req, int reqid) override {
        bool result;
        if (answer("ReqSetVerifyQA", req, reqid, result)) reply(&Spi::OnRspSetVerifyQA, error_record(0, ""), reqid);
        return result;
    }

    bool ReqGetQuestion(Quexlink::CFutureReqGetQuestionField* req, int reqid) override {
        bool result;
        if (!answer("ReqGetQuestion", req, reqid, result)) return result;
        static const char* const questions[][2] = {
            {"\xe4\xbd\xa0\xe7\x9a\x84\xe5\x87\xba\xe7\x94\x9f\xe5\x9c\xb0\xef\xbc\x9f", "Where were you born?"},
            {"\xe4\xbd\xa0\xe7\x9a\x84\xe7\xac\xac\xe4\xb8\x80\xe6\x89\x80\xe5\xad\xa6\xe6\xa0\xa1\xef\xbc\x9f",
             "What was your first school?"},
        };
        std::vector<Quexlink::CFutureRspQuestionField> rows;
        for (int i = 0; i < 2; ++i) {
            auto q = zeroed<Quexlink::CFutureRspQuestionField>();
            put(q.QuestionType, "1");
            put(q.QuestionId, std::to_string(i + 1));
            put(q.QuestionCN, questions[i][0]);
            put(q.QuestionEN, questions[i][1]);
            rows.push_back(q);
        }
        answer_rows(&Spi::OnRspQuestion, rows, reqid);
        return result;
    }

    bool ReqPasswordUpdate(Quexlink::CFutureReqPasswordUpdateField* req, int reqid) override {
        bool result;
        if (!answer("ReqPasswordUpdate", req, reqid, result)) return result;
        auto r = zeroed<Quexlink::CFutureRspPasswordUpdateField>();
        put(r.UserId, get(req->UserId));
        // The answer confirms the change without repeating the passwords.
        put(r.OldPassword, "******");
        put(r.NewPassword, "******");
        reply(&Spi::OnRspPasswordUpdate, r,
              get(req->NewPassword).empty() ? error_record(3, "the new password is empty") : error_record(0, ""),
              reqid);
        return result;
    }

protected:
    // What an object keeps of the session learns of a login and a logout here.
    virtual void signed_in(const std::string& /*user*/) {}
    virtual void signed_out() {}

    // Records the request; true when it should be answered. `result` is what the call returns.
    template <class R>
    bool answer(const char* method, R* rec, int reqid, bool& result) {
        result = this->accepted(method, rec, reqid);
        if (result) this->log_.line(std::string(method) + " reqid=" + std::to_string(reqid));
        return result && settings().answers;
    }

    // One answer, with the last flag: an error record alone, or a record and an error record.
    void reply(void (Spi::*callback)(ErrorRecord*, int, bool), const ErrorRecord& err, int reqid) {
        this->post([callback, e = err, reqid](Spi* s) mutable { (s->*callback)(&e, reqid, true); });
    }
    template <class R>
    void reply(void (Spi::*callback)(R*, ErrorRecord*, int, bool), const R& rec, const ErrorRecord& err, int reqid) {
        this->post([callback, r = rec, e = err, reqid](Spi* s) mutable { (s->*callback)(&r, &e, reqid, true); });
    }

    // Queues one callback with its own copies of the records (no record: a null pointer).
    template <class R>
    static void add(Outbox& out, void (Spi::*callback)(R*, ErrorRecord*, int, bool), const R* rec,
                    const ErrorRecord& err, int reqid, bool last) {
        std::shared_ptr<R> copy = rec ? std::make_shared<R>(*rec) : nullptr;
        out.push_back([callback, copy, e = err, reqid, last](Spi* s) mutable {
            (s->*callback)(copy.get(), &e, reqid, last);
        });
    }

    // Queues a query's answer: one callback per row, the last flag on the final one; no rows: one
    // callback with a null record and the last flag.
    template <class R>
    static void add_rows(Outbox& out, void (Spi::*callback)(R*, ErrorRecord*, int, bool), const std::vector<R>& rows,
                         int reqid) {
        ErrorRecord ok = error_record(0, "");
        if (rows.empty()) {
            add<R>(out, callback, nullptr, ok, reqid, true);
            return;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) add(out, callback, &rows[i], ok, reqid, i + 1 == rows.size());
    }

    void send(Outbox& out) {
        for (auto& job : out) this->post(std::move(job));
        out.clear();
    }

    template <class R>
    void answer_rows(void (Spi::*callback)(R*, ErrorRecord*, int, bool), const std::vector<R>& rows, int reqid) {
        Outbox out;
        add_rows(out, callback, rows, reqid);
        send(out);
    }

    // The account of the logged-in user ("<user>01"); empty before a login.
    std::string account() const { return user_.empty() ? std::string() : user_ + "01"; }

    std::string currency_;
    std::string user_;
};

}  // namespace standin
