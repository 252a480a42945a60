"""Layouts of the stock trading records, the stock request/callback tables and the error record, for the tests."""
import ctypes

TEXT = ctypes.c_char * 256


def text_record(name, size, names):
    """An all-text record: one 256-byte field per name, at 256-byte steps from offset 0."""
    return type(name, (ctypes.Structure,), {"_fields_": [(n, TEXT) for n in names], "SIZE": size})


def table_record(name, size, rows):
    """A record given as (field, type, offset) rows; the offsets become OFFSETS."""
    return type(name, (ctypes.Structure,), {"_fields_": [(n, t) for n, t, _ in rows], "SIZE": size,
                                            "OFFSETS": {n: off for n, _, off in rows}})


# Error record, passed to every callback but the four connection ones.
class CStockRspInfoField(ctypes.Structure):
    _fields_ = [
        ("ErrorID", ctypes.c_int32),
        ("ErrorMsg", TEXT),
    ]
    SIZE = 260
    OFFSETS = {"ErrorID": 0, "ErrorMsg": 4}


# Login, verification and password requests.
CStockReqUserLoginField = text_record("CStockReqUserLoginField", 2304, [
    "UserId", "UserPwd", "UserType", "MacAddress", "ComputerName", "SoftwareName",
    "SoftwareVersion", "AuthorCode", "ErrorDescription",
])
CStockReqUserLogoutField = text_record("CStockReqUserLogoutField", 768, [
    "UserId", "AccountNo", "ErrorDescription",
])
CStockReqSafeVerifyField = text_record("CStockReqSafeVerifyField", 2560, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber", "VerifyCode",
    "SaveMac", "MacAddress", "ErrorDescription",
])
CStockReqVerifyCodeField = text_record("CStockReqVerifyCodeField", 2048, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber", "VerifyCode",
    "ErrorDescription",
])
CStockReqSetVerifyQAField = text_record("CStockReqSetVerifyQAField", 2304, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber", "VerifyCode",
    "SaveMac", "ErrorDescription",
])
CStockReqPasswordUpdateField = text_record("CStockReqPasswordUpdateField", 1024, [
    "UserId", "OldPassword", "NewPassword", "ErrorDescription",
])


class CStockReqGetQuestionField(ctypes.Structure):
    _fields_ = [
        ("Unused", ctypes.c_int32),
        ("ErrorDescription", TEXT),
    ]
    SIZE = 260
    OFFSETS = {"Unused": 0, "ErrorDescription": 4}


# Order requests: all text, shorter than the futures ones.
CStockReqOrderInsertField = text_record("CStockReqOrderInsertField", 4096, [
    "UserId", "AccountNo", "LocalNo", "ExchangeCode", "ContractCode", "BidAskFlag",
    "OpenCloseFlag", "OrderQty", "OrderPrice", "OrderType", "TriggerPrice", "TIF",
    "StrategyId", "MaxShow", "MinQty", "ErrorDescription",
])
CStockReqOrderInsertField.OFFSETS = {"OrderQty": 1792, "ErrorDescription": 3840}

CStockReqOrderModifyField = text_record("CStockReqOrderModifyField", 4352, [
    "SystemNo", "UserId", "LocalNo", "AccountNo", "OrderNo", "ExchangeCode", "ContractCode",
    "BidAskFlag", "OrderQty", "OrderPrice", "ModifyQty", "ModifyPrice", "OrderType",
    "TriggerPrice", "ModifyTriggerPrice", "TIF", "ErrorDescription",
])
CStockReqOrderModifyField.OFFSETS = {"ErrorDescription": 4096}

CStockReqOrderCancelField = text_record("CStockReqOrderCancelField", 3072, [
    "UserId", "LocalNo", "AccountNo", "SystemNo", "OrderNo", "ExchangeCode", "ContractCode",
    "BidAskFlag", "OrderQty", "OrderPrice", "OrderType", "ErrorDescription",
])
CStockReqOrderCancelField.OFFSETS = {"SystemNo": 768, "ErrorDescription": 2816}


# Query requests. Three distinct library types sharing one layout; the text starts at the odd
# offset 1.
_UNUSED_QUERY_ROWS = [
    ("Unused", ctypes.c_char, 0),
    ("ErrorDescription", TEXT, 1),
]
CStockQryTickField = table_record("CStockQryTickField", 257, _UNUSED_QUERY_ROWS)
CStockQryCapitalField = table_record("CStockQryCapitalField", 257, _UNUSED_QUERY_ROWS)
CStockQryCurrencyField = table_record("CStockQryCurrencyField", 257, _UNUSED_QUERY_ROWS)

CStockQryOrderField = text_record("CStockQryOrderField", 1536, [
    "UserId", "AccountNo", "IsSimulation", "OrderNo", "OrderDateTime", "ErrorDescription",
])
CStockQryTradeField = text_record("CStockQryTradeField", 768, [
    "UserId", "ErrorDescription", "lastFilledNo",
])
CStockQryVersionField = text_record("CStockQryVersionField", 768, [
    "UserId", "UserPwd", "ErrorDescription",
])
CStockQryPositionField = text_record("CStockQryPositionField", 256, ["ErrorDescription"])
CStockQryExchangeField = text_record("CStockQryExchangeField", 512, [
    "ProductGroupID", "ErrorDescription",
])


class CStockQryInstrumentField(ctypes.Structure):
    _fields_ = [
        ("PageIndex", ctypes.c_int32),
        ("ExchangeNo", TEXT),
        ("ModifyDay", TEXT),
        ("ErrorDescription", TEXT),
    ]
    SIZE = 772
    OFFSETS = {"PageIndex": 0, "ExchangeNo": 4, "ModifyDay": 260, "ErrorDescription": 516}


# Account, question and password answers.
CStockRspAccountField = text_record("CStockRspAccountField", 11776, [
    "UserId", "UserName", "UserType", "LoginPwd", "AccountNo", "TradePwd", "IsSimulation",
    "FrontendIp", "FrontendPort", "CurrencyNo", "UserState", "SelAll", "Strategy", "Inner",
    "YingSun", "ChaoDan", "Option", "CmeMarket", "CmeCOMEXMarket", "CmeNYMEXMarket",
    "CmeCBTMarket", "IceUSMarket", "IceECMarket", "IceEFMarket", "CanTradeStockHK",
    "CanTradeStockAM", "MultiLogin", "SellStockHK", "SellStockAM", "CanTradeStockKRX",
    "HkexMarket", "IdNumber", "HkexMarketFee", "IsProfessional", "IsOverSea", "IsFirstLogin",
    "UserMobile", "HasSetQA", "CanTradeStockSGXQ", "ExistMac", "RatioINE", "EurexMarket",
    "HkexIsOverMaxTerminal", "HkexOverMoney", "CanTradeStockAU", "NyFlag",
])
CStockRspAccountField.OFFSETS = {"UserId": 0, "NyFlag": 11520}

CStockRspQuestionField = text_record("CStockRspQuestionField", 1024, [
    "QuestionType", "QuestionId", "QuestionCN", "QuestionEN",
])
CStockRspPasswordUpdateField = text_record("CStockRspPasswordUpdateField", 768, [
    "UserId", "OldPassword", "NewPassword",
])


# Order answers: the modify answer is the insert answer under a second name.
CStockRspOrderInsertField = text_record("CStockRspOrderInsertField", 5632, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "ExchangeCode", "ContractCode",
    "BidAskFlag", "OrderQty", "OrderPrice", "OrderType", "OrderDate", "OrderTime", "ErrorCode",
    "OrderState", "TriggerPrice", "TIF", "OpenCloseFlag", "StrategyId", "MaxShow", "MinQty",
    "ExchangeTime",
])
CStockRspOrderInsertField.OFFSETS = {"ExchangeTime": 5376}
CStockRspOrderModifyField = CStockRspOrderInsertField

CStockRspOrderCancelField = text_record("CStockRspOrderCancelField", 4352, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "CancelNo", "ExchangeCode",
    "ContractCode", "BidAskFlag", "OrderQty", "OrderPrice", "FilledQty", "CancelledQty",
    "OrderType", "CancelledDate", "CancelledTime", "ErrorCode",
])
CStockRspOrderCancelField.OFFSETS = {"ErrorCode": 4096}


# Pushes. The trade and position records also answer the trade and position queries.
CStockRtnTradeField = text_record("CStockRtnTradeField", 6400, [
    "UserId", "AccountNo", "FilledNo", "OrderNo", "SystemNo", "LocalNo", "ExchangeCode",
    "TreatyCode", "BuySale", "FilledNumber", "FilledPrice", "FilledDate", "FilledTime",
    "Commsion", "OrderNumber", "OrderPrice", "DeliveryDate", "FilledType", "OrderType",
    "ValidDate", "AddReduce", "ExchangeTime", "SubClientNo", "FillBrokerList",
    "ErrorDescription",
])
CStockRtnTradeField.OFFSETS = {
    "AddReduce": 5120, "ExchangeTime": 5376, "SubClientNo": 5632, "FillBrokerList": 5888,
    "ErrorDescription": 6144,
}
CStockRspTradeField = CStockRtnTradeField


class CStockRtnOrderField(ctypes.Structure):
    _fields_ = [
        ("LocalOrderNo", TEXT),
        ("ExchangeNo", TEXT),
        ("TreatyCode", TEXT),
        ("OrderNo", TEXT),
        ("OrderNumber", ctypes.c_int32),
        ("FilledNumber", ctypes.c_int32),
        ("FilledAdvPrice", ctypes.c_double),
        ("BuyHoldNumber", ctypes.c_int32),
        ("BuyHoldOpenPrice", ctypes.c_double),
        ("BuyHoldPrice", ctypes.c_double),
        ("SaleHoldNumber", ctypes.c_int32),
        ("SaleHoldOpenPrice", ctypes.c_double),
        ("SaleHoldPrice", ctypes.c_double),
        ("IsCanceled", TEXT),
        ("FilledTotalFee", ctypes.c_double),
        ("Status", ctypes.c_int32),
        ("AccountNo", TEXT),
        ("HoldType", TEXT),
        ("HoldMarginBuy", ctypes.c_double),
        ("HoldMarginSale", ctypes.c_double),
        ("CurrPrice", ctypes.c_double),
        ("FloatProfit", ctypes.c_double),
    ]
    SIZE = 1904
    OFFSETS = {
        "LocalOrderNo": 0, "ExchangeNo": 256, "TreatyCode": 512, "OrderNo": 768,
        "OrderNumber": 1024, "FilledNumber": 1028, "FilledAdvPrice": 1032, "BuyHoldNumber": 1040,
        "BuyHoldOpenPrice": 1048, "BuyHoldPrice": 1056, "SaleHoldNumber": 1064,
        "SaleHoldOpenPrice": 1072, "SaleHoldPrice": 1080, "IsCanceled": 1088,
        "FilledTotalFee": 1344, "Status": 1352, "AccountNo": 1356, "HoldType": 1612,
        "HoldMarginBuy": 1872, "HoldMarginSale": 1880, "CurrPrice": 1888, "FloatProfit": 1896,
    }


class CStockRtnCapitalField(ctypes.Structure):
    _fields_ = [
        ("ClientNo", TEXT),
        ("AccountNo", TEXT),
        ("CurrencyNo", TEXT),
        ("Available", ctypes.c_double),
        ("YAvailable", ctypes.c_double),
        ("CanCashOut", ctypes.c_double),
        ("Money", ctypes.c_double),
        ("ExpiredProfit", ctypes.c_double),
        ("FrozenDeposit", ctypes.c_double),
        ("Fee", ctypes.c_double),
        ("Deposit", ctypes.c_double),
        ("KeepDeposit", ctypes.c_double),
        ("Status", ctypes.c_int32),
        ("InMoney", ctypes.c_double),
        ("OutMoney", ctypes.c_double),
        ("UnexpiredProfit", ctypes.c_double),
        ("TodayTotal", ctypes.c_double),
        ("UnaccountProfit", ctypes.c_double),
        ("Royalty", ctypes.c_double),
        ("ExchangeNo", TEXT),
        ("TreatyCode", TEXT),
        ("OrderNo", TEXT),
        ("OrderNumber", ctypes.c_int32),
        ("FilledNumber", ctypes.c_int32),
        ("FilledAdvPrice", ctypes.c_double),
        ("BuyHoldNumber", ctypes.c_int32),
        ("BuyHoldOpenPrice", ctypes.c_double),
        ("BuyHoldPrice", ctypes.c_double),
        ("SaleHoldNumber", ctypes.c_int32),
        ("SaleHoldOpenPrice", ctypes.c_double),
        ("SaleHoldPrice", ctypes.c_double),
        ("IsCanceled", TEXT),
        ("FilledTotalFee", ctypes.c_double),
        ("Credit", ctypes.c_double),
        ("MarginLimit", ctypes.c_double),
        ("BorrowValue", ctypes.c_double),
        ("MortgageMoney", ctypes.c_double),
        ("T1", ctypes.c_double),
        ("T2", ctypes.c_double),
        ("T3", ctypes.c_double),
        ("TN", ctypes.c_double),
        ("TradeLimit", ctypes.c_double),
        ("FCrossMax", ctypes.c_double),
        ("SellFreezenMoney", ctypes.c_double),
        ("SellInterest", ctypes.c_double),
        ("SellNeedAddMargin", ctypes.c_double),
    ]
    SIZE = 2096
    OFFSETS = {
        "ClientNo": 0, "AccountNo": 256, "CurrencyNo": 512, "Available": 768, "YAvailable": 776,
        "CanCashOut": 784, "Money": 792, "ExpiredProfit": 800, "FrozenDeposit": 808, "Fee": 816,
        "Deposit": 824, "KeepDeposit": 832, "Status": 840, "InMoney": 848, "OutMoney": 856,
        "UnexpiredProfit": 864, "TodayTotal": 872, "UnaccountProfit": 880, "Royalty": 888,
        "ExchangeNo": 896, "TreatyCode": 1152, "OrderNo": 1408, "OrderNumber": 1664,
        "FilledNumber": 1668, "FilledAdvPrice": 1672, "BuyHoldNumber": 1680,
        "BuyHoldOpenPrice": 1688, "BuyHoldPrice": 1696, "SaleHoldNumber": 1704,
        "SaleHoldOpenPrice": 1712, "SaleHoldPrice": 1720, "IsCanceled": 1728,
        "FilledTotalFee": 1984, "Credit": 1992, "MarginLimit": 2000, "BorrowValue": 2008,
        "MortgageMoney": 2016, "T1": 2024, "T2": 2032, "T3": 2040, "TN": 2048,
        "TradeLimit": 2056, "FCrossMax": 2064, "SellFreezenMoney": 2072, "SellInterest": 2080,
        "SellNeedAddMargin": 2088,
    }


class CStockRtnPositionField(ctypes.Structure):
    _fields_ = [
        ("ClientNo", TEXT),
        ("ExchangeCode", TEXT),
        ("ProductCode", TEXT),
        ("LongShortPosFlag", TEXT),
        ("PosCostPrice", ctypes.c_double),
        ("CanSellShares", ctypes.c_int32),
        ("TodayBuyShares", ctypes.c_int32),
        ("FrosenShares", ctypes.c_int32),
        ("TotalBuyMoney", ctypes.c_double),
        ("TotalSellMoney", ctypes.c_double),
        ("TotalBuyShares", ctypes.c_int32),
        ("TotalSellShares", ctypes.c_int32),
        ("FirstPosDate", TEXT),
        ("ClosePosPL", ctypes.c_double),
        ("T1DeliveryShares", ctypes.c_int32),
        ("T2DeliveryShares", ctypes.c_int32),
        ("T3DeliveryShares", ctypes.c_int32),
        ("NotDeliveryShares", ctypes.c_int32),
        ("DeliveredShares", ctypes.c_int32),
        ("SellShortShares", ctypes.c_int32),
        ("SellShortMoney", ctypes.c_double),
        ("SSPosAvgCostPrice", ctypes.c_double),
    ]
    SIZE = 1376
    OFFSETS = {
        "ClientNo": 0, "ExchangeCode": 256, "ProductCode": 512, "LongShortPosFlag": 768,
        "PosCostPrice": 1024, "CanSellShares": 1032, "TodayBuyShares": 1036,
        "FrosenShares": 1040, "TotalBuyMoney": 1048, "TotalSellMoney": 1056,
        "TotalBuyShares": 1064, "TotalSellShares": 1068, "FirstPosDate": 1072,
        "ClosePosPL": 1328, "T1DeliveryShares": 1336, "T2DeliveryShares": 1340,
        "T3DeliveryShares": 1344, "NotDeliveryShares": 1348, "DeliveredShares": 1352,
        "SellShortShares": 1356, "SellShortMoney": 1360, "SSPosAvgCostPrice": 1368,
    }


CStockRspPositionField = CStockRtnPositionField


# Query answers.
CStockRspTickField = text_record("CStockRspTickField", 1536, [
    "UpperTickCode", "PriceFrom", "UpperTick", "ProductDot", "DotNum", "LowerTick",
])

CStockRspOrderField = text_record("CStockRspOrderField", 6656, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "ExchangeCode", "ContractCode",
    "BidAskFlag", "OrderQty", "OrderPrice", "FilledQty", "FilledPrice", "OrderType",
    "OrderDate", "OrderTime", "ErrorCode", "OrderState", "CancelUserId", "TriggerPrice", "TIF",
    "OpenCloseFlag", "StrategyId", "MaxShow", "MinQty", "ExchangeTime", "CancelTime",
])
CStockRspOrderField.OFFSETS = {"UserId": 0, "CancelTime": 6400}


class CStockRspCapitalField(ctypes.Structure):
    _fields_ = [
        ("UserId", TEXT),
        ("Deposit", TEXT),
        ("Withdraw", TEXT),
        ("TodayTradableFund", TEXT),
        ("TodayInitialBalance", TEXT),
        ("TodayRealtimeBalance", TEXT),
        ("FrozenFund", TEXT),
        ("Commission", TEXT),
        ("InitialMargin", TEXT),
        ("YdTradableFund", TEXT),
        ("YdInitialBalance", TEXT),
        ("YdFinalBalance", TEXT),
        ("ProfitLoss", TEXT),
        ("CurrencyNo", TEXT),
        ("CurrencyRate", ctypes.c_double),
        ("LMEUnexpiredPL", ctypes.c_double),
        ("LMEUnaccountPL", ctypes.c_double),
        ("MaintenanceMargin", ctypes.c_double),
        ("Premium", ctypes.c_double),
        ("CreditAmount", ctypes.c_double),
        ("IntialFund", ctypes.c_double),
        ("FundAccountNo", TEXT),
        ("MortgageInMoney", ctypes.c_double),
        ("MarginLimit", ctypes.c_double),
        ("BorrowInMoney", ctypes.c_double),
        ("T1DeliveryMoney", ctypes.c_double),
        ("T2DeliveryMoney", ctypes.c_double),
        ("T3DeliveryMoney", ctypes.c_double),
        ("TNDeliveryMoney", ctypes.c_double),
        ("TradeLimit", ctypes.c_double),
        ("CanCashOutMoneyAmount", ctypes.c_double),
        ("DepositInterest", ctypes.c_double),
        ("LoanInterest", ctypes.c_double),
        ("CrossCurrencyMaxMoneyAmt", ctypes.c_double),
        ("SellShortFrozenMoney", ctypes.c_double),
        ("SellShortInterest", ctypes.c_double),
        ("ShortPosAddtionalMargin", ctypes.c_double),
        ("ErrorDescription", TEXT),
    ]
    SIZE = 4272
    OFFSETS = {
        "UserId": 0, "Deposit": 256, "Withdraw": 512, "TodayTradableFund": 768,
        "TodayInitialBalance": 1024, "TodayRealtimeBalance": 1280, "FrozenFund": 1536,
        "Commission": 1792, "InitialMargin": 2048, "YdTradableFund": 2304,
        "YdInitialBalance": 2560, "YdFinalBalance": 2816, "ProfitLoss": 3072,
        "CurrencyNo": 3328, "CurrencyRate": 3584, "LMEUnexpiredPL": 3592,
        "LMEUnaccountPL": 3600, "MaintenanceMargin": 3608, "Premium": 3616,
        "CreditAmount": 3624, "IntialFund": 3632, "FundAccountNo": 3640,
        "MortgageInMoney": 3896, "MarginLimit": 3904, "BorrowInMoney": 3912,
        "T1DeliveryMoney": 3920, "T2DeliveryMoney": 3928, "T3DeliveryMoney": 3936,
        "TNDeliveryMoney": 3944, "TradeLimit": 3952, "CanCashOutMoneyAmount": 3960,
        "DepositInterest": 3968, "LoanInterest": 3976, "CrossCurrencyMaxMoneyAmt": 3984,
        "SellShortFrozenMoney": 3992, "SellShortInterest": 4000,
        "ShortPosAddtionalMargin": 4008, "ErrorDescription": 4016,
    }


CStockRspVersionField = text_record("CStockRspVersionField", 1280, [
    "Version", "MustUpdate", "MustVersion", "VersionContent_CN", "VersionContent_US",
])


class CStockRspCurrencyField(ctypes.Structure):
    _fields_ = [
        ("CurrencyNo", TEXT),
        ("IsBase", ctypes.c_int32),
        ("ChangeRate", ctypes.c_double),
        ("CurrencyName", TEXT),
        ("CurrencyNameEN", TEXT),
    ]
    SIZE = 784
    OFFSETS = {
        "CurrencyNo": 0, "IsBase": 256, "ChangeRate": 264, "CurrencyName": 272,
        "CurrencyNameEN": 528,
    }


CStockRspExchangeField = text_record("CStockRspExchangeField", 1024, [
    "ExchangeNo", "ExchangeName", "SettleType", "NameEN",
])


class CStockRspInstrumentField(ctypes.Structure):
    _fields_ = [
        ("ExchangeNo", TEXT),
        ("ExchangeName", TEXT),
        ("CommodityNo", TEXT),
        ("CommodityName", TEXT),
        ("CommodityType", TEXT),
        ("CurrencyNo", TEXT),
        ("CurrencyName", TEXT),
        ("ProductDot", ctypes.c_double),
        ("UpperTick", ctypes.c_double),
        ("SettlePrice", ctypes.c_double),
        ("TradeMonth", TEXT),
        ("DotNum", ctypes.c_int32),
        ("LowerTick", ctypes.c_int32),
        ("DotNumCarry", ctypes.c_int32),
        ("UpperTickCarry", ctypes.c_double),
        ("FirstNoticeDay", TEXT),
        ("FreezenPercent", ctypes.c_double),
        ("FreezenMoney", ctypes.c_double),
        ("FeeMoney", ctypes.c_double),
        ("FeePercent", ctypes.c_double),
        ("PriceStrike", ctypes.c_double),
        ("ProductDotStrike", ctypes.c_double),
        ("UpperTickStrike", ctypes.c_double),
        ("LastTradeDay", TEXT),
        ("LastUpdateDay", TEXT),
        ("CriticalPrice", ctypes.c_double),
        ("CriticalMinChangedPrice", ctypes.c_double),
        ("ExchangeSub", TEXT),
        ("OptionType", TEXT),
        ("OptionMonth", TEXT),
        ("OptionStrikePrice", TEXT),
        ("OptionCommodityNo", TEXT),
        ("OptionContractNo", TEXT),
        ("MortgagePercent", TEXT),
        ("UpperTickCode", TEXT),
        ("LotSize", TEXT),
        ("FlatTime", TEXT),
        ("CommodityFNameEN", TEXT),
        ("CanSell", TEXT),
        ("SellRate", ctypes.c_double),
        ("SellMax", ctypes.c_double),
        ("StrikeRate", ctypes.c_double),
        ("StrikePrice", ctypes.c_double),
        ("ReceivePrice", ctypes.c_double),
        ("ExpireDate", TEXT),
        ("SellRateKeep", ctypes.c_double),
        ("StrikeCommodityNo", TEXT),
        ("CallPutFlag", TEXT),
        ("Publisher", TEXT),
    ]
    SIZE = 7080
    OFFSETS = {
        "ExchangeNo": 0, "ExchangeName": 256, "CommodityNo": 512, "CommodityName": 768,
        "CommodityType": 1024, "CurrencyNo": 1280, "CurrencyName": 1536, "ProductDot": 1792,
        "UpperTick": 1800, "SettlePrice": 1808, "TradeMonth": 1816, "DotNum": 2072,
        "LowerTick": 2076, "DotNumCarry": 2080, "UpperTickCarry": 2088, "FirstNoticeDay": 2096,
        "FreezenPercent": 2352, "FreezenMoney": 2360, "FeeMoney": 2368, "FeePercent": 2376,
        "PriceStrike": 2384, "ProductDotStrike": 2392, "UpperTickStrike": 2400,
        "LastTradeDay": 2408, "LastUpdateDay": 2664, "CriticalPrice": 2920,
        "CriticalMinChangedPrice": 2928, "ExchangeSub": 2936, "OptionType": 3192,
        "OptionMonth": 3448, "OptionStrikePrice": 3704, "OptionCommodityNo": 3960,
        "OptionContractNo": 4216, "MortgagePercent": 4472, "UpperTickCode": 4728,
        "LotSize": 4984, "FlatTime": 5240, "CommodityFNameEN": 5496, "CanSell": 5752,
        "SellRate": 6008, "SellMax": 6016, "StrikeRate": 6024, "StrikePrice": 6032,
        "ReceivePrice": 6040, "ExpireDate": 6048, "SellRateKeep": 6304,
        "StrikeCommodityNo": 6312, "CallPutFlag": 6568, "Publisher": 6824,
    }


ERROR_RECORD = CStockRspInfoField

# Request methods in their registration order.
REQUESTS = [
    ("reqUserLogin", "ReqUserLogin", CStockReqUserLoginField),
    ("reqUserLogout", "ReqUserLogout", CStockReqUserLogoutField),
    ("reqSafeVerify", "ReqSafeVerify", CStockReqSafeVerifyField),
    ("reqVerifyCode", "ReqVerifyCode", CStockReqVerifyCodeField),
    ("reqSetVerifyQA", "ReqSetVerifyQA", CStockReqSetVerifyQAField),
    ("reqGetQuestion", "ReqGetQuestion", CStockReqGetQuestionField),
    ("reqOrderInsert", "ReqOrderInsert", CStockReqOrderInsertField),
    ("reqOrderModify", "ReqOrderModify", CStockReqOrderModifyField),
    ("reqOrderCancel", "ReqOrderCancel", CStockReqOrderCancelField),
    ("reqPasswordUpdate", "ReqPasswordUpdate", CStockReqPasswordUpdateField),
    ("reqQryTick", "ReqQryTick", CStockQryTickField),
    ("reqQryOrder", "ReqQryOrder", CStockQryOrderField),
    ("reqQryTrade", "ReqQryTrade", CStockQryTradeField),
    ("reqQryCapital", "ReqQryCapital", CStockQryCapitalField),
    ("reqQryVersion", "ReqQryVersion", CStockQryVersionField),
    ("reqQryPosition", "ReqQryPosition", CStockQryPositionField),
    ("reqQryCurrency", "ReqQryCurrency", CStockQryCurrencyField),
    ("reqQryExchange", "ReqQryExchange", CStockQryExchangeField),
    ("reqQryInstrument", "ReqQryInstrument", CStockQryInstrumentField),
]

# Library callbacks in the callback interface's order.
CALLBACKS = [
    ("OnFrontConnected", "onFrontConnected", "none", None),
    ("OnFrontDisconnected", "onFrontDisconnected", "int", None),
    ("OnHeartBeatWarning", "onHeartBeatWarning", "int", None),
    ("OnRspNeedVerify", "onRspNeedVerify", "two_bools", None),
    ("OnRspUserLogin", "onRspUserLogin", "error", None),
    ("OnRspUserLogout", "onRspUserLogout", "error", None),
    ("OnRspVerifyCode", "onRspVerifyCode", "error", None),
    ("OnRspSafeVerify", "onRspSafeVerify", "error", None),
    ("OnRspSetVerifyQA", "onRspSetVerifyQA", "error", None),
    ("OnRspAccount", "onRspAccount", "data", CStockRspAccountField),
    ("OnRspQuestion", "onRspQuestion", "data", CStockRspQuestionField),
    ("OnRspOrderInsert", "onRspOrderInsert", "data", CStockRspOrderInsertField),
    ("OnRspOrderModify", "onRspOrderModify", "data", CStockRspOrderModifyField),
    ("OnRspOrderCancel", "onRspOrderCancel", "data", CStockRspOrderCancelField),
    ("OnRspPasswordUpdate", "onRspPasswordUpdate", "data", CStockRspPasswordUpdateField),
    ("OnRtnTrade", "onRtnTrade", "data", CStockRtnTradeField),
    ("OnRtnOrder", "onRtnOrder", "data", CStockRtnOrderField),
    ("OnRtnCapital", "onRtnCapital", "data", CStockRtnCapitalField),
    ("OnRtnPosition", "onRtnPosition", "data", CStockRtnPositionField),
    ("OnRspQryTick", "onRspQryTick", "data", CStockRspTickField),
    ("OnRspQryOrder", "onRspQryOrder", "data", CStockRspOrderField),
    ("OnRspQryTrade", "onRspQryTrade", "data", CStockRspTradeField),
    ("OnRspQryCapital", "onRspQryCapital", "data", CStockRspCapitalField),
    ("OnRspQryVersion", "onRspQryVersion", "data", CStockRspVersionField),
    ("OnRspQryPosition", "onRspQryPosition", "data", CStockRspPositionField),
    ("OnRspQryCurrency", "onRspQryCurrency", "data", CStockRspCurrencyField),
    ("OnRspQryExchange", "onRspQryExchange", "data", CStockRspExchangeField),
    ("OnRspQryInstrument", "onRspQryInstrument", "data", CStockRspInstrumentField),
]
