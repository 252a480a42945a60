"""Independent ctypes layouts of the futures trading library's records, requests and callbacks, for the tests."""

import ctypes

TEXT = ctypes.c_char * 256   # TQXStringType
CHAR = ctypes.c_char         # TQXCharType
INT = ctypes.c_int32         # TQXIntType, TQXVolumeType
DOUBLE = ctypes.c_double     # TQXDoubleType, TQXPriceType, TQXMoneyType


def _make(name, size, fields, offsets=None, **extra):
    attrs = {"_fields_": fields, "SIZE": size, "__module__": __name__}
    if offsets is not None:
        attrs["OFFSETS"] = offsets
    attrs.update(extra)
    return type(name, (ctypes.Structure,), attrs)


def text_record(name, size, names, offsets=None, **extra):
    """A record made only of text fields, one after another at 256-byte steps."""
    return _make(name, size, [(n, TEXT) for n in names], offsets, **extra)


def table_record(name, size, rows, **extra):
    """A record given as (field, type, offset) rows; the offsets become OFFSETS."""
    return _make(name, size, [(n, t) for n, t, _ in rows],
                 {n: off for n, _, off in rows}, **extra)


# --- error record -----------------------------------------------------------

CFutureRspInfoField = table_record("CFutureRspInfoField", 260, [
    ("ErrorID", INT, 0),
    ("ErrorMsg", TEXT, 4),
])

# --- login, verification and password requests ------------------------------

CFutureReqUserLoginField = text_record("CFutureReqUserLoginField", 2304, [
    "UserId", "UserPwd", "UserType", "MacAddress", "ComputerName",
    "SoftwareName", "SoftwareVersion", "AuthorCode", "ErrorDescription",
])

CFutureReqUserLogoutField = text_record("CFutureReqUserLogoutField", 768, [
    "UserId", "AccountNo", "ErrorDescription",
])

CFutureReqSafeVerifyField = text_record("CFutureReqSafeVerifyField", 2560, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber",
    "VerifyCode", "SaveMac", "MacAddress", "ErrorDescription",
])

CFutureReqVerifyCodeField = text_record("CFutureReqVerifyCodeField", 2048, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber",
    "VerifyCode", "ErrorDescription",
])

CFutureReqSetVerifyQAField = text_record("CFutureReqSetVerifyQAField", 2304, [
    "UserId", "UserPwd", "Type", "Question", "Answer", "MobileNumber",
    "VerifyCode", "SaveMac", "ErrorDescription",
])

CFutureReqPasswordUpdateField = text_record("CFutureReqPasswordUpdateField", 1024, [
    "UserId", "OldPassword", "NewPassword", "ErrorDescription",
])

CFutureReqGetQuestionField = table_record("CFutureReqGetQuestionField", 260, [
    ("Unused", INT, 0),
    ("ErrorDescription", TEXT, 4),
])

# --- order requests ---------------------------------------------------------

# Leaves the 256-byte steps after IsProgram; 3 tail bytes pad to a multiple of 4.
CFutureReqOrderInsertField = table_record("CFutureReqOrderInsertField", 4616, [
    ("UserId", TEXT, 0),
    ("AccountNo", TEXT, 256),
    ("LocalNo", TEXT, 512),
    ("ExchangeCode", TEXT, 768),
    ("ContractCode", TEXT, 1024),
    ("BidAskFlag", TEXT, 1280),
    ("OpenCloseFlag", TEXT, 1536),
    ("OrderQty", TEXT, 1792),
    ("OrderPrice", TEXT, 2048),
    ("OrderType", TEXT, 2304),
    ("TriggerPrice", TEXT, 2560),
    ("TIF", TEXT, 2816),
    ("StrategyId", TEXT, 3072),
    ("MaxShow", TEXT, 3328),
    ("MinQty", TEXT, 3584),
    ("Tag50", TEXT, 3840),
    ("ErrorDescription", TEXT, 4096),
    ("IsProgram", INT, 4352),
    ("OrgOrderLocationID", TEXT, 4356),
    ("ContractCategory", CHAR, 4612),
])

CFutureReqOrderModifyField = text_record("CFutureReqOrderModifyField", 4864, [
    "SystemNo", "UserId", "LocalNo", "AccountNo", "OrderNo", "ExchangeCode",
    "ContractCode", "BidAskFlag", "OrderQty", "OrderPrice", "ModifyQty",
    "ModifyPrice", "OrderType", "TriggerPrice", "ModifyTriggerPrice", "TIF",
    "Tag50", "ErrorDescription", "OrgOrderLocationID",
])

# Char-sized members only, so no tail padding: 3585 bytes.
CFutureReqOrderCancelField = table_record("CFutureReqOrderCancelField", 3585, [
    ("UserId", TEXT, 0),
    ("LocalNo", TEXT, 256),
    ("AccountNo", TEXT, 512),
    ("SystemNo", TEXT, 768),
    ("OrderNo", TEXT, 1024),
    ("ExchangeCode", TEXT, 1280),
    ("ContractCode", TEXT, 1536),
    ("BidAskFlag", TEXT, 1792),
    ("OrderQty", TEXT, 2048),
    ("OrderPrice", TEXT, 2304),
    ("OrderType", TEXT, 2560),
    ("Tag50", TEXT, 2816),
    ("ErrorDescription", TEXT, 3072),
    ("OrgOrderLocationID", TEXT, 3328),
    ("ContractCategory", CHAR, 3584),
])

# --- query requests ---------------------------------------------------------

CFutureQryOrderField = table_record("CFutureQryOrderField", 1537, [
    ("UserId", TEXT, 0),
    ("AccountNo", TEXT, 256),
    ("IsSimulation", TEXT, 512),
    ("OrderNo", TEXT, 768),
    ("OrderDateTime", TEXT, 1024),
    ("ErrorDescription", TEXT, 1280),
    ("FilterFlag", CHAR, 1536),
])

CFutureQryTradeField = text_record("CFutureQryTradeField", 1024, [
    "UserId", "ErrorDescription", "lastFilledNo", "maxItemNumOnePage",
])

# Three distinct library types sharing one layout; the text starts at the odd offset 1.
_UNUSED_QUERY_ROWS = [
    ("Unused", CHAR, 0),
    ("ErrorDescription", TEXT, 1),
]
CFutureQryCapitalField = table_record("CFutureQryCapitalField", 257, _UNUSED_QUERY_ROWS)
CFutureQryCurrencyField = table_record("CFutureQryCurrencyField", 257, _UNUSED_QUERY_ROWS)
CFutureQryExchangeTimeField = table_record("CFutureQryExchangeTimeField", 257, _UNUSED_QUERY_ROWS)

CFutureQryVersionField = text_record("CFutureQryVersionField", 768, [
    "UserId", "UserPwd", "ErrorDescription",
])

CFutureQryExchangeField = text_record("CFutureQryExchangeField", 512, [
    "ProductGroupID", "ErrorDescription",
])

CFutureQryPositionField = text_record("CFutureQryPositionField", 256, [
    "ErrorDescription",
])

CFutureQryStrategyField = text_record("CFutureQryStrategyField", 512, [
    "ExchangeNo", "ErrorDescription",
])

CFutureQryCommodityField = text_record("CFutureQryCommodityField", 768, [
    "UpdateDate", "ExchangeNo", "ErrorDescription",
])

CFutureQryInstrumentField = table_record("CFutureQryInstrumentField", 1284, [
    ("PageIndex", INT, 0),
    ("ExchangeNo", TEXT, 4),
    ("CommodityNo", TEXT, 260),
    ("CommodityType", TEXT, 516),
    ("ContractNo", TEXT, 772),
    ("ErrorDescription", TEXT, 1028),
])

CFutureQryCommodityTimeField = text_record("CFutureQryCommodityTimeField", 768, [
    "ExchangeNo", "CommodityNo", "ErrorDescription",
])

CFutureQryTotalPositionField = text_record("CFutureQryTotalPositionField", 512, [
    "AccountNo", "ErrorDescription",
])

# The library misspells the field; the request dict uses the correct spelling.
CFutureQryStrategyDetailField = text_record(
    "CFutureQryStrategyDetailField", 512,
    ["StartegyCommodityNo", "ErrorDescription"],
    KEYS={"StartegyCommodityNo": "StrategyCommodityNo"},
)

# --- account, question and password answers ---------------------------------

CFutureRspAccountField = text_record("CFutureRspAccountField", 11776, [
    "UserId", "UserName", "UserType", "LoginPwd", "AccountNo", "TradePwd",
    "IsSimulation", "FrontendIp", "FrontendPort", "CurrencyNo", "UserState",
    "SelAll", "Strategy", "Inner", "YingSun", "ChaoDan", "Option",
    "CmeMarket", "CmeCOMEXMarket", "CmeNYMEXMarket", "CmeCBTMarket",
    "IceUSMarket", "IceECMarket", "IceEFMarket", "CanTradeStockHK",
    "CanTradeStockAM", "MultiLogin", "SellStockHK", "SellStockAM",
    "CanTradeStockKRX", "HkexMarket", "IdNumber", "HkexMarketFee",
    "IsProfessional", "IsOverSea", "IsFirstLogin", "UserMobile", "HasSetQA",
    "CanTradeStockSGXQ", "ExistMac", "RatioINE", "EurexMarket",
    "HkexIsOverMaxTerminal", "HkexOverMoney", "CanTradeStockAU", "NyFlag",
], offsets={"UserId": 0, "NyFlag": 11520})

CFutureRspQuestionField = text_record("CFutureRspQuestionField", 1024, [
    "QuestionType", "QuestionId", "QuestionCN", "QuestionEN",
])

CFutureRspPasswordUpdateField = text_record("CFutureRspPasswordUpdateField", 768, [
    "UserId", "OldPassword", "NewPassword",
])

# --- order answers ----------------------------------------------------------

CFutureRspOrderInsertField = text_record("CFutureRspOrderInsertField", 6144, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "ExchangeCode",
    "ContractCode", "BidAskFlag", "OrderQty", "OrderPrice", "OrderType",
    "OrderDate", "OrderTime", "ErrorCode", "OrderState", "TriggerPrice",
    "TIF", "OpenCloseFlag", "StrategyId", "MaxShow", "MinQty",
    "ExchangeTime", "OrdSourceType", "Tag50",
])
CFutureRspOrderModifyField = CFutureRspOrderInsertField

CFutureRspOrderCancelField = text_record("CFutureRspOrderCancelField", 4864, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "CancelNo",
    "ExchangeCode", "ContractCode", "BidAskFlag", "OrderQty", "OrderPrice",
    "FilledQty", "CancelledQty", "OrderType", "CancelledDate",
    "CancelledTime", "ErrorCode", "OrdSourceType", "Tag50",
])

# --- trade, order, capital and position pushes ------------------------------

CFutureRspTradeField = text_record("CFutureRspTradeField", 5632, [
    "UserId", "AccountNo", "FilledNo", "OrderNo", "SystemNo", "LocalNo",
    "ExchangeCode", "TreatyCode", "BuySale", "FilledNumber", "FilledPrice",
    "FilledDate", "FilledTime", "Commsion", "OrderNumber", "OrderPrice",
    "DeliveryDate", "FilledType", "OrderType", "ValidDate", "AddReduce",
    "ErrorDescription",
])
CFutureRtnTradeField = CFutureRspTradeField

CFutureRtnOrderField = table_record("CFutureRtnOrderField", 1904, [
    ("LocalNo", TEXT, 0),
    ("ExchangeCode", TEXT, 256),
    ("ContractCode", TEXT, 512),
    ("OrderNo", TEXT, 768),
    ("OrderQty", INT, 1024),
    ("FilledQty", INT, 1028),
    ("FilledAvgPrice", DOUBLE, 1032),
    ("LongPositionQty", INT, 1040),
    ("LongPosAveragePrx", DOUBLE, 1048),
    ("CNLongPosAveragePrx", DOUBLE, 1056),
    ("ShortPositionQty", INT, 1064),
    ("ShortPosAveragePrx", DOUBLE, 1072),
    ("CNShortPosAveragePrx", DOUBLE, 1080),
    ("IsCanceled", TEXT, 1088),
    ("FilledTotalFee", DOUBLE, 1344),
    ("SequenceNo", INT, 1352),
    ("AccountNo", TEXT, 1356),
    ("PositionType", TEXT, 1612),
    ("LongPosMargin", DOUBLE, 1872),
    ("ShortPosMargin", DOUBLE, 1880),
    ("CurrPrice", DOUBLE, 1888),
    ("ProfitLoss", DOUBLE, 1896),
])
CFutureRtnPositionField = CFutureRtnOrderField
CFutureRspTotalPositionField = CFutureRtnOrderField

CFutureRtnCapitalField = table_record("CFutureRtnCapitalField", 2096, [
    ("ClientNo", TEXT, 0),
    ("AccountNo", TEXT, 256),
    ("CurrencyNo", TEXT, 512),
    ("Available", DOUBLE, 768),
    ("YAvailable", DOUBLE, 776),
    ("CanCashOut", DOUBLE, 784),
    ("Money", DOUBLE, 792),
    ("ExpiredProfit", DOUBLE, 800),
    ("FrozenDeposit", DOUBLE, 808),
    ("Fee", DOUBLE, 816),
    ("Deposit", DOUBLE, 824),
    ("KeepDeposit", DOUBLE, 832),
    ("Status", INT, 840),
    ("InMoney", DOUBLE, 848),
    ("OutMoney", DOUBLE, 856),
    ("UnexpiredProfit", DOUBLE, 864),
    ("TodayTotal", DOUBLE, 872),
    ("UnaccountProfit", DOUBLE, 880),
    ("Royalty", DOUBLE, 888),
    ("ExchangeNo", TEXT, 896),
    ("TreatyCode", TEXT, 1152),
    ("OrderNo", TEXT, 1408),
    ("OrderNumber", INT, 1664),
    ("FilledNumber", INT, 1668),
    ("FilledAdvPrice", DOUBLE, 1672),
    ("BuyHoldNumber", INT, 1680),
    ("BuyHoldOpenPrice", DOUBLE, 1688),
    ("BuyHoldPrice", DOUBLE, 1696),
    ("SaleHoldNumber", INT, 1704),
    ("SaleHoldOpenPrice", DOUBLE, 1712),
    ("SaleHoldPrice", DOUBLE, 1720),
    ("IsCanceled", TEXT, 1728),
    ("FilledTotalFee", DOUBLE, 1984),
    ("Credit", DOUBLE, 1992),
    ("MarginLimit", DOUBLE, 2000),
    ("BorrowValue", DOUBLE, 2008),
    ("MortgageMoney", DOUBLE, 2016),
    ("T1", DOUBLE, 2024),
    ("T2", DOUBLE, 2032),
    ("T3", DOUBLE, 2040),
    ("TN", DOUBLE, 2048),
    ("TradeLimit", DOUBLE, 2056),
    ("FCrossMax", DOUBLE, 2064),
    ("SellFreezenMoney", DOUBLE, 2072),
    ("SellInterest", DOUBLE, 2080),
    ("SellNeedAddMargin", DOUBLE, 2088),
])

# --- order and capital query answers ----------------------------------------

CFutureRspOrderField = text_record("CFutureRspOrderField", 6656, [
    "UserId", "AccountNo", "SystemNo", "LocalNo", "OrderNo", "ExchangeCode",
    "ContractCode", "BidAskFlag", "OrderQty", "OrderPrice", "FilledQty",
    "FilledPrice", "OrderType", "OrderDate", "OrderTime", "ErrorCode",
    "OrderState", "CancelUserId", "TriggerPrice", "TIF", "OpenCloseFlag",
    "StrategyId", "MaxShow", "MinQty", "ExchangeTime", "CancelTime",
])

CFutureRspCapitalField = table_record("CFutureRspCapitalField", 4184, [
    ("UserId", TEXT, 0),
    ("Deposit", TEXT, 256),
    ("Withdraw", TEXT, 512),
    ("TodayTradableFund", TEXT, 768),
    ("TodayInitialBalance", TEXT, 1024),
    ("TodayRealtimeBalance", TEXT, 1280),
    ("FrozenFund", TEXT, 1536),
    ("Commission", TEXT, 1792),
    ("InitialMargin", TEXT, 2048),
    ("YdTradableFund", TEXT, 2304),
    ("YdInitialBalance", TEXT, 2560),
    ("YdFinalBalance", TEXT, 2816),
    ("ProfitLoss", TEXT, 3072),
    ("CurrencyNo", TEXT, 3328),
    ("CurrencyRate", DOUBLE, 3584),
    ("LMEUnexpiredPL", DOUBLE, 3592),
    ("LMEUnaccountPL", DOUBLE, 3600),
    ("MaintenanceMargin", DOUBLE, 3608),
    ("Premium", DOUBLE, 3616),
    ("CreditAmount", DOUBLE, 3624),
    ("IntialFund", DOUBLE, 3632),
    ("FundAccountNo", TEXT, 3640),
    ("TradeLimit", DOUBLE, 3896),
    ("CanCashOutMoneyAmount", DOUBLE, 3904),
    ("DepositInterest", DOUBLE, 3912),
    ("LoanInterest", DOUBLE, 3920),
    ("ErrorDescription", TEXT, 3928),
])

# --- version, position, currency and exchange answers -----------------------

CFutureRspVersionField = text_record("CFutureRspVersionField", 1280, [
    "Version", "MustUpdate", "MustVersion", "VersionContent_CN",
    "VersionContent_US",
])

CFutureRspPositionField = table_record("CFutureRspPositionField", 3616, [
    ("MatchDate", TEXT, 0),
    ("MatchNo", TEXT, 256),
    ("ClientNo", TEXT, 512),
    ("ExchangeNo", TEXT, 768),
    ("CommodityNo", TEXT, 1024),
    ("ContractNo", TEXT, 1280),
    ("Direct", TEXT, 1536),
    ("HoldVol", INT, 1792),
    ("HoldPrice", DOUBLE, 1800),
    ("CurrencyNo", TEXT, 1808),
    ("ForciblyPrice", DOUBLE, 2064),
    ("Account", TEXT, 2072),
    ("HoldType", TEXT, 2328),
    ("DeliveryDate", TEXT, 2584),
    ("ExchangeName", TEXT, 2840),
    ("CurrencyName", TEXT, 3096),
    ("ContCode", TEXT, 3352),
    ("HoldMargin", DOUBLE, 3608),
])

CFutureRspCurrencyField = table_record("CFutureRspCurrencyField", 784, [
    ("CurrencyNo", TEXT, 0),
    ("IsBase", INT, 256),
    ("ChangeRate", DOUBLE, 264),
    ("CurrencyName", TEXT, 272),
    ("CurrencyNameEN", TEXT, 528),
])

CFutureRspExchangeField = text_record("CFutureRspExchangeField", 1024, [
    "ExchangeNo", "ExchangeName", "SettleType", "NameEN",
])

# --- strategy, commodity and instrument answers -----------------------------

# Two distinct library types, byte for byte alike (only the double's type name differs).
_CONTRACT_ROWS = [
    ("CommodityCode", TEXT, 0),
    ("ExchangeNo", TEXT, 256),
    ("ContractNo", TEXT, 512),
    ("ContractFName", TEXT, 768),
    ("CommodityNo", TEXT, 1024),
    ("CommodityFName", TEXT, 1280),
    ("CommodityType", TEXT, 1536),
    ("CommodityFCurrencyNo", TEXT, 1792),
    ("CurrencyFName", TEXT, 2048),
    ("ProductDot", DOUBLE, 2304),
    ("UpperTick", DOUBLE, 2312),
    ("ExchangeName", TEXT, 2320),
    ("LastSettlePrice", DOUBLE, 2576),
    ("TradeMonth", TEXT, 2584),
    ("DotNum", INT, 2840),
    ("LowerTick", INT, 2844),
    ("DotNumCarry", INT, 2848),
    ("UpperTickCarry", DOUBLE, 2856),
    ("FirstNoticeDay", TEXT, 2864),
    ("FreezenPercent", DOUBLE, 3120),
    ("FreezenMoney", DOUBLE, 3128),
    ("FeeMoney", DOUBLE, 3136),
    ("FeePercent", DOUBLE, 3144),
    ("PriceStrike", DOUBLE, 3152),
    ("ProductDotStrike", DOUBLE, 3160),
    ("UpperTickStrike", DOUBLE, 3168),
    ("LastTradeDay", TEXT, 3176),
    ("LastUpdateDay", TEXT, 3432),
    ("CriticalPrice", DOUBLE, 3688),
    ("CriticalMinChangedPrice", DOUBLE, 3696),
    ("ExchangeSub", TEXT, 3704),
    ("OptionType", TEXT, 3960),
    ("OptionMonth", TEXT, 4216),
    ("OptionStrikePrice", TEXT, 4472),
    ("OptionCommodityNo", TEXT, 4728),
    ("OptionContractNo", TEXT, 4984),
    ("ContractFNameEN", TEXT, 5240),
    ("CommodityFNameEN", TEXT, 5496),
    ("OptionStyle", TEXT, 5752),
]
CFutureRspStrategyField = table_record("CFutureRspStrategyField", 6008, _CONTRACT_ROWS)
CFutureRspInstrumentField = table_record("CFutureRspInstrumentField", 6008, _CONTRACT_ROWS)

CFutureRspCommodityField = table_record("CFutureRspCommodityField", 2592, [
    ("CommodityNo", TEXT, 0),
    ("ExchangeNo", TEXT, 256),
    ("CommodityType", TEXT, 512),
    ("Name", TEXT, 768),
    ("Enabled", TEXT, 1024),
    ("RegDate", TEXT, 1280),
    ("CurrencyNo", TEXT, 1536),
    ("ProductDot", DOUBLE, 1792),
    ("LowerTick", DOUBLE, 1800),
    ("UpperTick", DOUBLE, 1808),
    ("DotNum", INT, 1816),
    ("StrikeCommodityId", INT, 1820),
    ("OptionStyle", TEXT, 1824),
    ("ExchangeNo2", TEXT, 2080),
    ("IsSFuture", TEXT, 2336),
])

# --- exchange time, commodity time and strategy detail answers --------------

CFutureRspExchangeTimeField = text_record("CFutureRspExchangeTimeField", 1280, [
    "Year", "SummerBegin", "WinterBegin", "ExchangeNo", "Name",
])

CFutureRspCommodityTimeField = text_record("CFutureRspCommodityTimeField", 2304, [
    "CrossTrade", "Stage", "Summer", "Opendate", "Closingdate",
    "CommodityNo", "ComName", "ExchangeNo", "ExName",
])

CFutureRspStrategyDetailField = table_record("CFutureRspStrategyDetailField", 3904, [
    ("StartegyCommodityNo", TEXT, 0),
    ("StartegyContractNo", TEXT, 256),
    ("Price", TEXT, 512),
    ("LegNum", INT, 768),
    ("LastTradeDate", TEXT, 772),
    ("SeqId", INT, 1028),
    ("CommodityNo", TEXT, 1032),
    ("ContractNo", TEXT, 1288),
    ("Direct", TEXT, 1544),
    ("Quantity", INT, 1800),
    ("Model", TEXT, 1804),
    ("ModifyDate", TEXT, 2060),
    ("OrderMethod", TEXT, 2316),
    ("PriceTolerance", DOUBLE, 2576),
    ("PriceParam", DOUBLE, 2584),
    ("SuportQuantity", INT, 2592),
    ("MinMove", INT, 2596),
    ("TimerOrder", INT, 2600),
    ("TimerOrderBeyondNum", TEXT, 2604),
    ("TimerOrderPrice", INT, 2860),
    ("TimerOrderPriceBeyondNum", TEXT, 2864),
    ("TimerOrderPriceTriggerNum", TEXT, 3120),
    ("ZhiSunOrder", INT, 3376),
    ("ZhiSunOrderBeyondNum", TEXT, 3380),
    ("TimerPingCang", INT, 3636),
    ("TimerPingCangBeyondNum", TEXT, 3640),
    ("SafeDeep", INT, 3896),
    ("MainRange", INT, 3900),
])

# --- module surface ---------------------------------------------------------

ERROR_RECORD = CFutureRspInfoField

# In the order the module registers its request methods.
REQUESTS = [
    ("reqUserLogin", "ReqUserLogin", CFutureReqUserLoginField),
    ("reqUserLogout", "ReqUserLogout", CFutureReqUserLogoutField),
    ("reqSafeVerify", "ReqSafeVerify", CFutureReqSafeVerifyField),
    ("reqVerifyCode", "ReqVerifyCode", CFutureReqVerifyCodeField),
    ("reqSetVerifyQA", "ReqSetVerifyQA", CFutureReqSetVerifyQAField),
    ("reqGetQuestion", "ReqGetQuestion", CFutureReqGetQuestionField),
    ("reqOrderInsert", "ReqOrderInsert", CFutureReqOrderInsertField),
    ("reqOrderModify", "ReqOrderModify", CFutureReqOrderModifyField),
    ("reqOrderCancel", "ReqOrderCancel", CFutureReqOrderCancelField),
    ("reqPasswordUpdate", "ReqPasswordUpdate", CFutureReqPasswordUpdateField),
    ("reqQryOrder", "ReqQryOrder", CFutureQryOrderField),
    ("reqQryTrade", "ReqQryTrade", CFutureQryTradeField),
    ("reqQryCapital", "ReqQryCapital", CFutureQryCapitalField),
    ("reqQryVersion", "ReqQryVersion", CFutureQryVersionField),
    ("reqQryCurrency", "ReqQryCurrency", CFutureQryCurrencyField),
    ("reqQryExchange", "ReqQryExchange", CFutureQryExchangeField),
    ("reqQryPosition", "ReqQryPosition", CFutureQryPositionField),
    ("reqQryStrategy", "ReqQryStrategy", CFutureQryStrategyField),
    ("reqQryCommodity", "ReqQryCommodity", CFutureQryCommodityField),
    ("reqQryInstrument", "ReqQryInstrument", CFutureQryInstrumentField),
    ("reqQryExchangeTime", "ReqQryExchangeTime", CFutureQryExchangeTimeField),
    ("reqQryCommodityTime", "ReqQryCommodityTime", CFutureQryCommodityTimeField),
    ("reqQryTotalPosition", "ReqQryTotalPosition", CFutureQryTotalPositionField),
    ("reqQryStrategyDetail", "ReqQryStrategyDetail", CFutureQryStrategyDetailField),
]

# In the order of the library's callback interface, which is also the hook order.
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
    ("OnRspAccount", "onRspAccount", "data", CFutureRspAccountField),
    ("OnRspQuestion", "onRspQuestion", "data", CFutureRspQuestionField),
    ("OnRspOrderInsert", "onRspOrderInsert", "data", CFutureRspOrderInsertField),
    ("OnRspOrderModify", "onRspOrderModify", "data", CFutureRspOrderModifyField),
    ("OnRspOrderCancel", "onRspOrderCancel", "data", CFutureRspOrderCancelField),
    ("OnRspPasswordUpdate", "onRspPasswordUpdate", "data", CFutureRspPasswordUpdateField),
    ("OnRtnTrade", "onRtnTrade", "data", CFutureRtnTradeField),
    ("OnRtnOrder", "onRtnOrder", "data", CFutureRtnOrderField),
    ("OnRtnCapital", "onRtnCapital", "data", CFutureRtnCapitalField),
    ("OnRtnPosition", "onRtnPosition", "data", CFutureRtnPositionField),
    ("OnRspQryOrder", "onRspQryOrder", "data", CFutureRspOrderField),
    ("OnRspQryTrade", "onRspQryTrade", "data", CFutureRspTradeField),
    ("OnRspQryCapital", "onRspQryCapital", "data", CFutureRspCapitalField),
    ("OnRspQryVersion", "onRspQryVersion", "data", CFutureRspVersionField),
    ("OnRspQryPosition", "onRspQryPosition", "data", CFutureRspPositionField),
    ("OnRspQryCurrency", "onRspQryCurrency", "data", CFutureRspCurrencyField),
    ("OnRspQryExchange", "onRspQryExchange", "data", CFutureRspExchangeField),
    ("OnRspQryStrategy", "onRspQryStrategy", "data", CFutureRspStrategyField),
    ("OnRspQryCommodity", "onRspQryCommodity", "data", CFutureRspCommodityField),
    ("OnRspQryInstrument", "onRspQryInstrument", "data", CFutureRspInstrumentField),
    ("OnRspQryExchangeTime", "onRspQryExchangeTime", "data", CFutureRspExchangeTimeField),
    ("OnRspQryCommodityTime", "onRspQryCommodityTime", "data", CFutureRspCommodityTimeField),
    ("OnRspQryTotalPosition", "onRspQryTotalPosition", "data", CFutureRspTotalPositionField),
    ("OnRspQryStrategyDetail", "onRspQryStrategyDetail", "data", CFutureRspStrategyDetailField),
]
