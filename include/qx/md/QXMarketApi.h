// Interface of the market-data library: the API object and the callback sink it reports to.
#pragma once

#include "qx/md/QXMarketStruct.h"

#if defined(_WIN32)
#if defined(QXMARKETAPI_EXPORTS)
#define QX_MD_API __declspec(dllexport)
#else
#define QX_MD_API __declspec(dllimport)
#endif
#else
#define QX_MD_API __attribute__((visibility("default")))
#endif

namespace QXMARKET {

// Callback sink. The slot order is part of the library's binary interface, so the
// declarations below must keep their order. Any record pointer may be null.
class CQXMarketDataSpi {
public:
    virtual void OnFrontConnected() {}
    virtual void OnFrontDisconnected([[maybe_unused]] int iReason) {}
    virtual void OnHeartBeatWarning([[maybe_unused]] int iTimeLapse) {}
    virtual void OnRspUserLogin([[maybe_unused]] CMarketRspInfoField* pRspInfo,
                                [[maybe_unused]] int iRequestID,
                                [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspMarketData([[maybe_unused]] CMarketRspMarketDataField* pRspMarketDataField,
                                 [[maybe_unused]] CMarketRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRspError([[maybe_unused]] CMarketRspInfoField* pRspInfo,
                            [[maybe_unused]] int nRequestID,
                            [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnBrokerData([[maybe_unused]] CMarketRtnBrokerDataField* pRtnBrokerData,
                                 [[maybe_unused]] CMarketRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnMarketData([[maybe_unused]] CMarketRtnMarketDataField* pRtnMarketData) {}
    virtual void OnRtnSnapData([[maybe_unused]] CMarketRtnSnapDataField* pRtnMarketData) {}
    virtual void OnRtnDealData([[maybe_unused]] CMarketRtnDealDataField* pRtnMarketData) {}
    virtual void OnRtnStatisticsData([[maybe_unused]] CMarketRtnStatisticsDataField* pRtnMarketData) {}
    virtual void OnRtnTradeDate([[maybe_unused]] CMarketRtnTradeDateField* pRtnTradeDate,
                                [[maybe_unused]] CMarketRspInfoField* pRspInfo,
                                [[maybe_unused]] int iRequestID,
                                [[maybe_unused]] bool bIsLast) {}
    virtual void OnRtnUserLogout([[maybe_unused]] CMarketRspInfoField* pRspInfo,
                                 [[maybe_unused]] int iRequestID,
                                 [[maybe_unused]] bool bIsLast) {}

protected:
    // The library's interface has no virtual destructor (adding one would shift every
    // slot), so nobody may delete a sink through this base.
    ~CQXMarketDataSpi() = default;
};

// API object made by the library's factory; handed back with Release, never deleted.
class QX_MD_API CQXMarketDataApi {
public:
    static CQXMarketDataApi* CreateMarketApi(bool bRecordLog, const char* pszLogFileName, char cIsFutureMode);
    static const char* GetVersion();

    // Slot order is fixed by the library.
    virtual ~CQXMarketDataApi() {}
    virtual bool Init() = 0;
    virtual void Release() = 0;
    virtual void SetHeartBeatTimeout(int iTimeout, bool bIsStrictCheck) = 0;
    virtual void RegisterSpi(CQXMarketDataSpi* pSpi) = 0;
    virtual void RegisterNameServer(const char* pszNameServer) = 0;
    virtual bool ReqUserLogin(CMarketReqUserLoginField* pReq, int iRequestID) = 0;
    virtual bool ReqBrokerData(CMarketReqBrokerDataField* pReq, int iRequestID) = 0;
    virtual int ReqMarketData(CMarketReqMarketDataField* pReq, int iRequestID) = 0;
};

}  // namespace QXMARKET
