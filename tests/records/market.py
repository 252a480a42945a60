"""Independent ctypes description of the market-data library's records, callbacks and requests."""
import ctypes

TEXT = ctypes.c_char * 256
TEXT_EXTEND = ctypes.c_char * 512
BROKER_TEXT = ctypes.c_char * 4096
CHAR = ctypes.c_char
INT = ctypes.c_int32
VOLUME = ctypes.c_int64  # 64-bit here, unlike the trading library's 32-bit volume
DATE = ctypes.c_uint32
DATETIME = ctypes.c_uint64
PRICE = ctypes.c_double


def text_record(name, size, names):
    """Build a record whose fields are all 256-byte texts, one after another from 0."""
    cls = type(name, (ctypes.Structure,), {"_fields_": [(n, TEXT) for n in names]})
    cls.SIZE = size
    cls.OFFSETS = {n: 256 * i for i, n in enumerate(names)}
    return cls


# Requests

CMarketReqUserLoginField = text_record("CMarketReqUserLoginField", 2560, [
    "UserId", "UserPwd", "UserType", "MacAddress", "ComputerName", "SoftwareName",
    "SoftwareVersion", "AuthorCode", "ErrorDescription", "BrokerIDForMarketPrice",
])

CMarketReqBrokerDataField = text_record("CMarketReqBrokerDataField", 512, [
    "ContCode", "ErrorDescription",
])


class CMarketReqMarketDataField(ctypes.Structure):
    _fields_ = [
        ("MarketType", CHAR),
        ("SubscMode", CHAR),
        ("ExchangeCode", TEXT),
        ("MarketCount", INT),
        ("MarketTrcode", (ctypes.c_char * 256) * 50),
        ("ErrorDescription", TEXT),
    ]
    SIZE = 13320
    OFFSETS = {
        "MarketType": 0,
        "SubscMode": 1,
        "ExchangeCode": 2,
        "MarketCount": 260,
        "MarketTrcode": 264,
        "ErrorDescription": 13064,
    }
    # Filled from the "MarketTrcode" code list, not by a reader of their own name.
    NOT_READ = ("MarketCount", "MarketTrcode")


# Responses

class CMarketRspInfoField(ctypes.Structure):
    _fields_ = [
        ("ErrorID", INT),
        ("ErrorMsg", TEXT),
    ]
    SIZE = 260
    OFFSETS = {"ErrorID": 0, "ErrorMsg": 4}


class CMarketRspMarketDataField(ctypes.Structure):
    _fields_ = [
        ("MarketType", CHAR),
        ("SubscMode", CHAR),
        ("ExchangeCode", TEXT),
    ]
    SIZE = 258
    OFFSETS = {"MarketType": 0, "SubscMode": 1, "ExchangeCode": 2}


class CMarketRtnBrokerDataField(ctypes.Structure):
    _fields_ = [("BrokerData", BROKER_TEXT)]
    SIZE = 4096
    OFFSETS = {"BrokerData": 0}


CMarketRtnTradeDateField = text_record("CMarketRtnTradeDateField", 512, [
    "TradeDate", "TradeProduct",
])


# Quote pushes

# Every value of the quote is text, depth levels included.
CMarketRtnMarketDataField = text_record("CMarketRtnMarketDataField", 16896, [
    "ExchangeCode", "TreatyCode",
    "BuyPrice", "BuyNumber", "SalePrice", "SaleNumber",
    "CurrPrice", "CurrNumber", "High", "Low", "Open", "IntradaySettlePrice", "Close",
    "Time", "FilledNum", "HoldNum",
    "BuyPrice2", "BuyPrice3", "BuyPrice4", "BuyPrice5",
    "BuyNumber2", "BuyNumber3", "BuyNumber4", "BuyNumber5",
    "SalePrice2", "SalePrice3", "SalePrice4", "SalePrice5",
    "SaleNumber2", "SaleNumber3", "SaleNumber4", "SaleNumber5",
    "HideBuyPrice", "HideBuyNumber", "HideSalePrice", "HideSaleNumber",
    "LimitDownPrice", "LimitUpPrice", "TradeDay",
    "BuyPrice6", "BuyPrice7", "BuyPrice8", "BuyPrice9", "BuyPrice10",
    "BuyNumber6", "BuyNumber7", "BuyNumber8", "BuyNumber9", "BuyNumber10",
    "SalePrice6", "SalePrice7", "SalePrice8", "SalePrice9", "SalePrice10",
    "SaleNumber6", "SaleNumber7", "SaleNumber8", "SaleNumber9", "SaleNumber10",
    "TradeFlag", "DataTimestamp", "DataSourceId", "CanSellVol", "QuoteType",
    "AggressorSide", "PreSettlementPrice",
])


class CMarketRtnSnapDataField(ctypes.Structure):
    _fields_ = [
        ("ExchangeCode", TEXT),
        ("TreatyCode", TEXT),
        ("BuyPrice", PRICE),
        ("BuyNumber", VOLUME),
        ("SalePrice", PRICE),
        ("SaleNumber", VOLUME),
        ("CurrPrice", PRICE),
        ("CurrNumber", VOLUME),
        ("Time", DATETIME),
        ("FilledNum", VOLUME),
        ("HoldNum", VOLUME),
        ("BuyPrice2", PRICE),
        ("BuyPrice3", PRICE),
        ("BuyPrice4", PRICE),
        ("BuyPrice5", PRICE),
        ("BuyNumber2", VOLUME),
        ("BuyNumber3", VOLUME),
        ("BuyNumber4", VOLUME),
        ("BuyNumber5", VOLUME),
        ("SalePrice2", PRICE),
        ("SalePrice3", PRICE),
        ("SalePrice4", PRICE),
        ("SalePrice5", PRICE),
        ("SaleNumber2", VOLUME),
        ("SaleNumber3", VOLUME),
        ("SaleNumber4", VOLUME),
        ("SaleNumber5", VOLUME),
        ("HideBuyPrice", PRICE),
        ("HideBuyNumber", VOLUME),
        ("HideSalePrice", PRICE),
        ("HideSaleNumber", VOLUME),
        ("TradeDay", DATE),
        ("BuyPrice6", PRICE),
        ("BuyPrice7", PRICE),
        ("BuyPrice8", PRICE),
        ("BuyPrice9", PRICE),
        ("BuyPrice10", PRICE),
        ("BuyNumber6", VOLUME),
        ("BuyNumber7", VOLUME),
        ("BuyNumber8", VOLUME),
        ("BuyNumber9", VOLUME),
        ("BuyNumber10", VOLUME),
        ("SalePrice6", PRICE),
        ("SalePrice7", PRICE),
        ("SalePrice8", PRICE),
        ("SalePrice9", PRICE),
        ("SalePrice10", PRICE),
        ("SaleNumber6", VOLUME),
        ("SaleNumber7", VOLUME),
        ("SaleNumber8", VOLUME),
        ("SaleNumber9", VOLUME),
        ("SaleNumber10", VOLUME),
        ("DataSourceId", TEXT),
        ("Turnover", PRICE),
    ]
    SIZE = 1176
    # TradeDay is 4 bytes; 748..751 pad the double after it.
    OFFSETS = {
        "ExchangeCode": 0,
        "TreatyCode": 256,
        "BuyPrice": 512,
        "BuyNumber": 520,
        "SalePrice": 528,
        "SaleNumber": 536,
        "CurrPrice": 544,
        "CurrNumber": 552,
        "Time": 560,
        "FilledNum": 568,
        "HoldNum": 576,
        "BuyPrice2": 584,
        "BuyPrice3": 592,
        "BuyPrice4": 600,
        "BuyPrice5": 608,
        "BuyNumber2": 616,
        "BuyNumber3": 624,
        "BuyNumber4": 632,
        "BuyNumber5": 640,
        "SalePrice2": 648,
        "SalePrice3": 656,
        "SalePrice4": 664,
        "SalePrice5": 672,
        "SaleNumber2": 680,
        "SaleNumber3": 688,
        "SaleNumber4": 696,
        "SaleNumber5": 704,
        "HideBuyPrice": 712,
        "HideBuyNumber": 720,
        "HideSalePrice": 728,
        "HideSaleNumber": 736,
        "TradeDay": 744,
        "BuyPrice6": 752,
        "BuyPrice7": 760,
        "BuyPrice8": 768,
        "BuyPrice9": 776,
        "BuyPrice10": 784,
        "BuyNumber6": 792,
        "BuyNumber7": 800,
        "BuyNumber8": 808,
        "BuyNumber9": 816,
        "BuyNumber10": 824,
        "SalePrice6": 832,
        "SalePrice7": 840,
        "SalePrice8": 848,
        "SalePrice9": 856,
        "SalePrice10": 864,
        "SaleNumber6": 872,
        "SaleNumber7": 880,
        "SaleNumber8": 888,
        "SaleNumber9": 896,
        "SaleNumber10": 904,
        "DataSourceId": 912,
        "Turnover": 1168,
    }


class CMarketRtnDealDataField(ctypes.Structure):
    _fields_ = [
        ("ExchangeCode", TEXT),
        ("TreatyCode", TEXT),
        ("TradePrice", PRICE),
        ("TradeVol", VOLUME),
        ("AggressorSide", CHAR),
        ("TradeFlag", CHAR),
        ("DateTimestamp", DATETIME),
        ("Extends", TEXT_EXTEND),
    ]
    SIZE = 1056
    OFFSETS = {
        "ExchangeCode": 0,
        "TreatyCode": 256,
        "TradePrice": 512,
        "TradeVol": 520,
        "AggressorSide": 528,
        "TradeFlag": 529,
        "DateTimestamp": 536,
        "Extends": 544,
    }


class CMarketRtnStatisticsDataField(ctypes.Structure):
    _fields_ = [
        ("ExchangeCode", TEXT),
        ("TreatyCode", TEXT),
        ("HighPrice", PRICE),
        ("LowPrice", PRICE),
        ("OpenPrice", PRICE),
        ("ClosePrice", PRICE),
        ("TySettlePrice", PRICE),
        ("IntradaySettlePrice", PRICE),
        ("HighLimit", PRICE),
        ("LowLimit", PRICE),
        ("Position", VOLUME),
        ("PrePosition", VOLUME),
        ("OpenPrxBitFlag", CHAR),
        ("SetlPrxBitFlag", CHAR),
        ("DateTimestamp", DATETIME),
        ("DataSourceId", TEXT),
    ]
    SIZE = 864
    OFFSETS = {
        "ExchangeCode": 0,
        "TreatyCode": 256,
        "HighPrice": 512,
        "LowPrice": 520,
        "OpenPrice": 528,
        "ClosePrice": 536,
        "TySettlePrice": 544,
        "IntradaySettlePrice": 552,
        "HighLimit": 560,
        "LowLimit": 568,
        "Position": 576,
        "PrePosition": 584,
        "OpenPrxBitFlag": 592,
        "SetlPrxBitFlag": 593,
        "DateTimestamp": 600,
        "DataSourceId": 608,
    }


ERROR_RECORD = CMarketRspInfoField

REQUESTS = [
    ("reqUserLogin", "ReqUserLogin", CMarketReqUserLoginField),
    ("reqBrokerData", "ReqBrokerData", CMarketReqBrokerDataField),
    ("reqMarketData", "ReqMarketData", CMarketReqMarketDataField),
]

# Library order. The record column is the data record; "error" callbacks carry
# only ERROR_RECORD, so they have none.
CALLBACKS = [
    ("OnFrontConnected", "onFrontConnected", "none", None),
    ("OnFrontDisconnected", "onFrontDisconnected", "int", None),
    ("OnHeartBeatWarning", "onHeartBeatWarning", "int", None),
    ("OnRspUserLogin", "onRspUserLogin", "error", None),
    ("OnRspMarketData", "onRspMarketData", "data", CMarketRspMarketDataField),
    ("OnRspError", "onRspError", "error", None),
    ("OnRtnBrokerData", "onRtnBrokerData", "data", CMarketRtnBrokerDataField),
    ("OnRtnMarketData", "onRtnMarketData", "push", CMarketRtnMarketDataField),
    ("OnRtnSnapData", "onRtnSnapData", "push", CMarketRtnSnapDataField),
    ("OnRtnDealData", "onRtnDealData", "push", CMarketRtnDealDataField),
    ("OnRtnStatisticsData", "onRtnStatisticsData", "push", CMarketRtnStatisticsDataField),
    ("OnRtnTradeDate", "onRtnTradeDate", "data", CMarketRtnTradeDateField),
    ("OnRtnUserLogout", "onRtnUserLogout", "error", None),
]
