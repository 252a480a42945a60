// What the futures and stock objects of the trading stand-in share: text fields, error records, the
// lifecycle of a library object, the login, verification and password answers, and row answers.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "qx/td/QXFutureStruct.h"
#include "standin/common.h"

// Fire-table entries (see TargetOf): how a test's payload becomes the arguments of each kind of
// callback in a module's callback list. Both interfaces take the same error record.
#define QX_FIRE_NONE(N, R) s->On##N();
#define QX_FIRE_INT(N, R) s->On##N(p.reqid);
#define QX_FIRE_VERIFY(N, R) s->On##N(p.reqid != 0, p.last);
#define QX_FIRE_ERROR(N, R) s->On##N(p.error<Quexlink::CFutureRspInfoField>(), p.reqid, p.last);
#define QX_FIRE_DATA(N, R) s->On##N(p.record<R>(), p.error<Quexlink::CFutureRspInfoField>(), p.reqid, p.last);

namespace standin {

// The stock interface's error record is the futures one under another name.
inline Quexlink::CFutureRspInfoField error_record(int id, const std::string& msg) {
    auto e = zeroed<Quexlink::CFutureRspInfoField>();
    e.ErrorID = id;
    put(e.ErrorMsg, msg);
    return e;
}

// One library object of the trading library, futures or stock (`Spi` is its callback interface):
// records every call as "<class>::<Method>", refuses calls after Release, answers the session
// requests (whose records both interfaces share) and answers queries row by row.
template <class Spi>
class TradingObject : public TargetOf<Spi> {
public:
    using Base = TargetOf<Spi>;
    using ErrorRecord = Quexlink::CFutureRspInfoField;

    // `cls` is the library class ("CFutureApi"); `currency` the account's currency.
    TradingObject(const char* cls, const typename Base::Table& table, bool log, const std::string& file,
                  const std::string& dir, const char* currency)
        : Base(table), cls_(cls), currency_(currency) {
        log_.open(log, dir, file);
        log_.line("Create" + cls_.substr(1));
    }

protected:
    std::string name(const char* method) const { return cls_ + "::" + method; }

    // What an object keeps of the session learns of a login and a logout here.
    virtual void signed_in(const std::string& /*user*/) {}
    virtual void signed_out() {}

    // False (and a recorded violation) once the object has been released.
    bool usable(const char* method) {
        if (released_) {
            recorder().violation(name(method) + " called after Release");
            return false;
        }
        return true;
    }

    // Records the request; true when it should be answered. `result` is what the call returns.
    template <class R>
    bool answer(const char* method, R* rec, int reqid, bool& result) {
        std::string full = name(method);
        recorder().note(full, rec, sizeof(R), reqid);
        result = usable(method) && recorder().result(full, 1) != 0;
        if (result) log_.line(std::string(method) + " reqid=" + std::to_string(reqid));
        return result && settings().answers;
    }

    bool do_init() {
        recorder().note(name("Init"), nullptr, 0, 0);
        if (!usable("Init")) return false;
        log_.line("Init");
        bool ok = recorder().result(name("Init"), 1) != 0;
        if (ok && settings().answers && !name_server_.empty()) this->post([](Spi* s) { s->OnFrontConnected(); });
        return ok;
    }

    void do_release() {
        recorder().note(name("Release"), nullptr, 0, 0);
        if (!usable("Release")) return;
        log_.line("Release");
        released_ = true;
        this->sink.set(nullptr);  // waits for a callback in flight
        this->dispatcher.stop();
    }

    void do_set_heartbeat_timeout(int timeout) {
        recorder().note(name("SetHeartBeatTimeout"), nullptr, 0, 0, {}, {timeout});
        if (!usable("SetHeartBeatTimeout")) return;
        log_.line("SetHeartBeatTimeout " + std::to_string(timeout));
    }

    void do_register_spi(Spi* spi) {
        recorder().note(name("RegisterSpi"), nullptr, 0, 0, {}, {spi ? 1 : 0});
        if (!usable("RegisterSpi")) return;
        this->sink.set(spi);  // waits for a callback in flight
    }

    void do_register_name_server(const char* address) {
        recorder().note(name("RegisterNameServer"), nullptr, 0, 0, {address ? address : ""});
        if (!usable("RegisterNameServer")) return;
        name_server_ = address ? address : "";
        log_.line("RegisterNameServer " + name_server_);
    }

    // Session requests: the records are the same for both interfaces.

    bool user_login(Quexlink::CFutureReqUserLoginField* req, int reqid) {
        bool result;
        if (!answer("ReqUserLogin", req, reqid, result)) return result;
        std::string user = get(req->UserId);
        if (user.empty() || get(req->UserPwd).empty()) {
            ErrorRecord e = error_record(1, "user id and password are required");
            this->post([e, reqid](Spi* s) mutable { s->OnRspUserLogin(&e, reqid, true); });
            return result;
        }
        user_ = user;
        signed_in(user);
        ErrorRecord ok = error_record(0, "");
        this->post([ok, reqid](Spi* s) mutable { s->OnRspUserLogin(&ok, reqid, true); });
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
        this->post([acc, ok, reqid](Spi* s) mutable { s->OnRspAccount(&acc, &ok, reqid, true); });
        return result;
    }

    bool user_logout(Quexlink::CFutureReqUserLogoutField* req, int reqid) {
        bool result;
        if (!answer("ReqUserLogout", req, reqid, result)) return result;
        signed_out();
        ErrorRecord ok = error_record(0, "");
        this->post([ok, reqid](Spi* s) mutable { s->OnRspUserLogout(&ok, reqid, true); });
        return result;
    }

    bool safe_verify(Quexlink::CFutureReqSafeVerifyField* req, int reqid) {
        bool result;
        if (!answer("ReqSafeVerify", req, reqid, result)) return result;
        ErrorRecord e = get(req->VerifyCode).empty() && get(req->Answer).empty()
                            ? error_record(2, "an answer or a verification code is required")
                            : error_record(0, "");
        this->post([e, reqid](Spi* s) mutable { s->OnRspSafeVerify(&e, reqid, true); });
        return result;
    }

    bool verify_code(Quexlink::CFutureReqVerifyCodeField* req, int reqid) {
        bool result;
        if (!answer("ReqVerifyCode", req, reqid, result)) return result;
        ErrorRecord ok = error_record(0, "");
        this->post([ok, reqid](Spi* s) mutable { s->OnRspVerifyCode(&ok, reqid, true); });
        return result;
    }

    bool set_verify_qa(Quexlink::CFutureReqSetVerifyQAField* req, int reqid) {
        bool result;
        if (!answer("ReqSetVerifyQA", req, reqid, result)) return result;
        ErrorRecord ok = error_record(0, "");
        this->post([ok, reqid](Spi* s) mutable { s->OnRspSetVerifyQA(&ok, reqid, true); });
        return result;
    }

    bool get_question(Quexlink::CFutureReqGetQuestionField* req, int reqid) {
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

    bool password_update(Quexlink::CFutureReqPasswordUpdateField* req, int reqid) {
        bool result;
        if (!answer("ReqPasswordUpdate", req, reqid, result)) return result;
        auto r = zeroed<Quexlink::CFutureRspPasswordUpdateField>();
        put(r.UserId, get(req->UserId));
        // The answer confirms the change without repeating the passwords.
        put(r.OldPassword, "******");
        put(r.NewPassword, "******");
        ErrorRecord e = get(req->NewPassword).empty() ? error_record(3, "the new password is empty")
                                                      : error_record(0, "");
        this->post([r, e, reqid](Spi* s) mutable { s->OnRspPasswordUpdate(&r, &e, reqid, true); });
        return result;
    }

    // One callback per row, the last flag on the final one; no rows: one callback with a null
    // record and the last flag.
    template <class R>
    void answer_rows(void (Spi::*callback)(R*, ErrorRecord*, int, bool), const std::vector<R>& rows, int reqid) {
        ErrorRecord ok = error_record(0, "");
        if (rows.empty()) {
            this->post([callback, ok, reqid](Spi* s) mutable { (s->*callback)(nullptr, &ok, reqid, true); });
            return;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            bool last = i + 1 == rows.size();
            this->post([callback, row = rows[i], ok, reqid, last](Spi* s) mutable {
                (s->*callback)(&row, &ok, reqid, last);
            });
        }
    }

    // The account of the logged-in user ("<user>01"); empty before a login.
    std::string account() const { return user_.empty() ? std::string() : user_ + "01"; }

    Log log_;
    std::string cls_;
    std::string currency_;
    std::string name_server_;
    std::string user_;
    bool released_ = false;
};

}  // namespace standin
