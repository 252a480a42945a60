// The trading-object template: what a futures and a stock object of the trading library share. The
// factory, the lifecycle and session requests (whose records both interfaces share), the reference
// queries both interfaces ask alike, and the book requests and account queries that every order and
// account answer goes through.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "qx/td/QXFutureStruct.h"
#include "standin/harness/recorder.h"
#include "standin/harness/settings.h"
#include "standin/service/book.h"
#include "standin/service/fields.h"
#include "standin/service/library_object.h"
#include "standin/service/listing.h"
#include "standin/service/rules.h"

namespace standin {

// The factory of a trading library class (`Obj` the stand-in's object): records the call with its
// log file name and directory, then makes the object.
template <class Obj>
Obj* create_trading(const char* method, const char* family, bool log, const char* file, const char* dir) {
    std::string f = file ? file : "", d = dir ? dir : "";
    recorder().note(method, nullptr, 0, 0, {f, d}, {log ? 1 : 0});
    return make_object<Obj>(family, log, f, d);
}

// One library object of the trading library, futures or stock (`Api` its library class, `Spi` its
// callback interface, `Book` the session's orders, fills and money, a BookOf).
template <class Api, class Spi, class Book>
class TradingObject : public LibraryObject<Api, Spi> {
public:
    using Base = LibraryObject<Api, Spi>;
    using ErrorRecord = Quexlink::CFutureRspInfoField;

    void SetHeartBeatTimeout(int timeout) override {
        recorder().note(this->name("SetHeartBeatTimeout"), nullptr, 0, 0, {}, {timeout});
        if (!this->usable("SetHeartBeatTimeout")) return;
        this->log_.line("SetHeartBeatTimeout " + std::to_string(timeout));
    }

    // ---- the session -----------------------------------------------------------------------------

    bool ReqUserLogin(Quexlink::CFutureReqUserLoginField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqUserLogin", req, reqid, result)) return result;
        if (Refusal refused = check_login(*req)) {
            this->reply(&Spi::OnRspUserLogin, error_record<ErrorRecord>(refused), reqid);
            return result;
        }
        std::string user = get(req->UserId), account;
        {
            std::lock_guard<std::mutex> lock(book_.m);
            book_.sign_in(user);
            account = book_.account;
        }
        this->reply(&Spi::OnRspUserLogin, ok(), reqid);
        auto acc = zeroed<Quexlink::CFutureRspAccountField>();
        put(acc.UserId, user);
        put(acc.UserName, "Stand-in user " + user);
        put(acc.UserType, "1");
        put(acc.AccountNo, account);
        put(acc.IsSimulation, "1");
        put(acc.CurrencyNo, listing_.currency().no);
        put(acc.UserState, "0");
        put(acc.HasSetQA, "1");
        put(acc.IsFirstLogin, "0");
        put(acc.MultiLogin, "1");
        put(acc.NyFlag, "0");
        this->reply(&Spi::OnRspAccount, &acc, ok(), reqid);
        return result;
    }

    bool ReqUserLogout(Quexlink::CFutureReqUserLogoutField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqUserLogout", req, reqid, result)) return result;
        {
            std::lock_guard<std::mutex> lock(book_.m);
            book_.sign_out();
        }
        this->reply(&Spi::OnRspUserLogout, ok(), reqid);
        return result;
    }

    bool ReqSafeVerify(Quexlink::CFutureReqSafeVerifyField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqSafeVerify", req, reqid, result)) return result;
        bool given = !get(req->VerifyCode).empty() || !get(req->Answer).empty();
        this->reply(&Spi::OnRspSafeVerify,
                    error_record<ErrorRecord>(given ? Refusal{} : refuse::required("an answer or a verification code")),
                    reqid);
        return result;
    }

    bool ReqVerifyCode(Quexlink::CFutureReqVerifyCodeField* req, int reqid) override {
        bool result;
        if (this->answer("ReqVerifyCode", req, reqid, result)) this->reply(&Spi::OnRspVerifyCode, ok(), reqid);
        return result;
    }

    bool ReqSetVerifyQA(Quexlink::CFutureReqSetVerifyQAField* req, int reqid) override {
        bool result;
        if (this->answer("ReqSetVerifyQA", req, reqid, result)) this->reply(&Spi::OnRspSetVerifyQA, ok(), reqid);
        return result;
    }

    bool ReqGetQuestion(Quexlink::CFutureReqGetQuestionField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqGetQuestion", req, reqid, result)) return result;
        static const char* const questions[][2] = {
            // "Where were you born?"
            {"\xe4\xbd\xa0\xe7\x9a\x84\xe5\x87\xba\xe7\x94\x9f\xe5\x9c\xb0\xef\xbc\x9f", "Where were you born?"},
            // "What was your first school?"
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
        this->answer_rows(&Spi::OnRspQuestion, rows, reqid);
        return result;
    }

    bool ReqPasswordUpdate(Quexlink::CFutureReqPasswordUpdateField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqPasswordUpdate", req, reqid, result)) return result;
        auto r = zeroed<Quexlink::CFutureRspPasswordUpdateField>();
        put(r.UserId, get(req->UserId));
        // The answer confirms the change without repeating the passwords.
        put(r.OldPassword, "******");
        put(r.NewPassword, "******");
        bool given = !get(req->NewPassword).empty();
        this->reply(&Spi::OnRspPasswordUpdate, &r,
                    error_record<ErrorRecord>(given ? Refusal{} : refuse::empty_new_password()), reqid);
        return result;
    }

    // ---- reference data both interfaces ask alike: answered to anyone -------------------------

    bool ReqQryVersion(Quexlink::CFutureQryVersionField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqQryVersion", req, reqid, result)) return result;
        auto r = zeroed<Quexlink::CFutureRspVersionField>();
        {
            std::lock_guard<std::mutex> lock(settings().m);
            put(r.Version, settings().version);
        }
        put(r.MustUpdate, "0");
        put(r.MustVersion, "");
        put(r.VersionContent_CN, listing_.notes);
        put(r.VersionContent_US, listing_.notes_en);
        this->answer_rows(&Spi::OnRspQryVersion, std::vector<Quexlink::CFutureRspVersionField>{r}, reqid);
        return result;
    }

    bool ReqQryCurrency(Quexlink::CFutureQryCurrencyField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqQryCurrency", req, reqid, result)) return result;
        std::vector<Quexlink::CFutureRspCurrencyField> rows;
        for (const Currency& c : listing_.currencies) {
            auto r = zeroed<Quexlink::CFutureRspCurrencyField>();
            put(r.CurrencyNo, c.no);
            r.IsBase = c.is_base;
            r.ChangeRate = c.rate;
            put(r.CurrencyName, c.name);
            put(r.CurrencyNameEN, c.name_en);
            rows.push_back(r);
        }
        this->answer_rows(&Spi::OnRspQryCurrency, rows, reqid);
        return result;
    }

    bool ReqQryExchange(Quexlink::CFutureQryExchangeField* req, int reqid) override {
        bool result;
        if (!this->answer("ReqQryExchange", req, reqid, result)) return result;
        std::vector<Quexlink::CFutureRspExchangeField> rows;
        for (const Exchange& e : listing_.exchanges) {
            auto r = zeroed<Quexlink::CFutureRspExchangeField>();
            put(r.ExchangeNo, e.no);
            put(r.ExchangeName, e.name);
            put(r.SettleType, e.settle);
            put(r.NameEN, e.name_en);
            rows.push_back(r);
        }
        this->answer_rows(&Spi::OnRspQryExchange, rows, reqid);
        return result;
    }

protected:
    // `cls` is the library class ("CFutureApi"); `listing` the service's reference data.
    TradingObject(const char* cls, const typename Base::Table& table, bool log, const std::string& file,
                  const std::string& dir, const Listing& listing)
        : Base(cls, table), listing_(listing) {
        this->log_.open(log, dir, file);
        this->log_.line("Create" + this->cls_.substr(1));
    }

    static ErrorRecord ok() { return error_record<ErrorRecord>(); }

    // A request answered from the book: `work(book, outbox)` runs under the book's lock and queues
    // the answers, which go out once the lock is given back.
    template <class Req, class Work>
    bool book_request(const char* method, Req* req, int reqid, Work work) {
        bool result;
        if (!this->answer(method, req, reqid, result)) return result;
        Outbox<Spi> out;
        {
            std::lock_guard<std::mutex> lock(book_.m);
            work(book_, out);
        }
        this->send(out);
        return result;
    }

    // A query of the account: refused before a login, else answered row by row with the rows
    // `rows(book)` finds.
    template <class Req, class R, class Rows>
    bool account_query(const char* method, Req* req, int reqid, void (Spi::*callback)(R*, ErrorRecord*, int, bool),
                       Rows rows) {
        return book_request(method, req, reqid, [&](Book& b, Outbox<Spi>& out) {
            if (!b.logged_in())
                add(out, callback, static_cast<const R*>(nullptr), error_record<ErrorRecord>(refuse::not_logged_in()),
                    reqid, true);
            else
                add_rows(out, callback, rows(b), reqid);
        });
    }

    // A modify: refused, repeating the request, when the book has no open order by the name the
    // request gives, the new terms do not read or the account cannot carry them; else the order
    // takes the new terms and the book answers.
    template <class Req, class R>
    bool modify_request(const char* method, Req* req, int reqid, void (Spi::*callback)(R*, ErrorRecord*, int, bool)) {
        return book_request(method, req, reqid, [&](Book& b, Outbox<Spi>& out) {
            Refusal refused;
            auto* o = b.named(*req, refused);
            int qty = o ? o->qty : 0;
            double price = o ? o->price : 0;
            if (!refused) refused = check_changes(*req, qty, price);
            if (!refused) refused = b.can_carry(*o, qty, price);
            if (!refused) {
                o->qty = qty;
                o->price = price;
                b.modified(*o, out, reqid);
                return;
            }
            auto r = zeroed<R>();
            put_refused_modify(r, *req, refused);
            if (o) put(r.OrderState, Book::state_text(o->state));
            add(out, callback, &r, error_record<ErrorRecord>(refused), reqid, true);
        });
    }

    // A cancel: refused, repeating the request, when the book has no open order by the name the
    // request gives; else carried out by the book.
    template <class Req, class R>
    bool cancel_request(const char* method, Req* req, int reqid, void (Spi::*callback)(R*, ErrorRecord*, int, bool)) {
        return book_request(method, req, reqid, [&](Book& b, Outbox<Spi>& out) {
            Refusal refused;
            auto* o = b.named(*req, refused);
            if (!refused) {
                b.cancel(*o, out, reqid);
                return;
            }
            auto r = zeroed<R>();
            put_refused_cancel(r, *req, refused);
            add(out, callback, &r, error_record<ErrorRecord>(refused), reqid, true);
        });
    }

    // The order query: every order, or the one of the number asked for, as the book shows it.
    template <class Req, class R>
    bool order_query(const char* method, Req* req, int reqid, void (Spi::*callback)(R*, ErrorRecord*, int, bool)) {
        return account_query(method, req, reqid, callback, [req](Book& b) {
            std::vector<R> rows;
            for (const auto* o : b.orders_numbered(get(req->OrderNo))) rows.push_back(b.query_record(*o));
            return rows;
        });
    }

    const Listing& listing_;
    Book book_;
};

}  // namespace standin
