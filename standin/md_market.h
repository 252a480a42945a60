// The stand-in's market-data library object.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qx/md/QXMarketApi.h"
#include "standin/delivery.h"
#include "standin/object.h"

namespace standin {

using MarketTarget = TargetOf<QXMARKET::CQXMarketDataSpi>;

// A quote subscription: SubscMode '0' (or the zero byte) subscribes the listed codes, '1'
// unsubscribes them; any other mode is answered with an error. Every subscribed code gets a quote,
// a snapshot, a deal and a statistics push once per push interval, on the object's pusher thread.
class StandinMarketApi final : public LibraryObject<QXMARKET::CQXMarketDataApi, QXMARKET::CQXMarketDataSpi> {
public:
    StandinMarketApi(bool log, const std::string& file, char mode);

    void SetHeartBeatTimeout(int timeout, bool strict) override;
    void RegisterSpi(QXMARKET::CQXMarketDataSpi* spi) override;
    bool ReqUserLogin(QXMARKET::CMarketReqUserLoginField* req, int reqid) override;
    bool ReqBrokerData(QXMARKET::CMarketReqBrokerDataField* req, int reqid) override;
    int ReqMarketData(QXMARKET::CMarketReqMarketDataField* req, int reqid) override;

private:
    // A subscribed code and where its price has wandered to.
    struct Quote {
        std::string exchange;
        double open = 0, last = 0, high = 0, low = 0, tick = 0;
        long long volume = 0, position = 0;
        unsigned state = 0;  // the code's own random sequence
    };

    void stop_delivering() override;
    void subscribe(const std::string& exchange, const std::vector<std::string>& codes);
    void unsubscribe(const std::vector<std::string>& codes);
    void stop_pushing();
    void push(const std::function<bool()>& stopped);

    char mode_;
    std::mutex quotes_m_;
    std::map<std::string, Quote> quotes_;
    Periodic pusher_;
};

}  // namespace standin
