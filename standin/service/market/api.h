// The stand-in's market-data library object: logins, broker data, subscriptions and the quotes it
// pushes for them.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "qx/md/QXMarketApi.h"
#include "standin/harness/delivery.h"
#include "standin/service/contracts.h"
#include "standin/service/library_object.h"

namespace standin {

// A quote subscription: SubscMode '0' (or the zero byte) subscribes the listed codes, '1'
// unsubscribes them; any other mode is answered with an error, as is a subscription before a login
// or one naming a code the trading service does not list; before the session is connected it is
// refused outright (-1, no answer), as every request is. Every subscribed code gets a quote, a
// snapshot, a deal and a statistics push once per push interval, on the object's pusher thread,
// its prices moving in a narrow band around the price the trading service fills it at.
class StandinMarketApi final : public LibraryObject<QXMARKET::CQXMarketDataApi, QXMARKET::CQXMarketDataSpi> {
public:
    StandinMarketApi(bool log, const std::string& file, char mode);

    void SetHeartBeatTimeout(int timeout, bool strict) override;
    void RegisterSpi(QXMARKET::CQXMarketDataSpi* spi) override;
    bool ReqUserLogin(QXMARKET::CMarketReqUserLoginField* req, int reqid) override;
    bool ReqBrokerData(QXMARKET::CMarketReqBrokerDataField* req, int reqid) override;
    int ReqMarketData(QXMARKET::CMarketReqMarketDataField* req, int reqid) override;

private:
    // A subscribed code and where its price has wandered to; `price` is the trading service's.
    struct Quote {
        std::string exchange;
        double price = 0, open = 0, last = 0, high = 0, low = 0, tick = 0;
        long long volume = 0, position = 0;
        unsigned state = 0;  // the code's own random sequence
    };

    // A code's own seed: its broker data and the path its price wanders along.
    static unsigned hash(const std::string& text);

    void stop_delivering() override;
    // The subscriptions and their pushes (quotes.cpp).
    void subscribe(const std::vector<std::pair<std::string, Quoted>>& listed);
    void unsubscribe(const std::vector<std::string>& codes);
    void stop_pushing();
    void push(const std::function<bool()>& stopped);

    char mode_;
    std::atomic<bool> logged_in_{false};
    std::mutex quotes_m_;
    std::map<std::string, Quote> quotes_;
    Periodic pusher_;
};

}  // namespace standin
