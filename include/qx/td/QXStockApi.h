// Stock half of the trading library: its records, callback interface IStockEvent and API class CStockApi.
#pragma once

#include "qx/layout_check.h"
#include "qx/td/QXDataType.h"
#include "qx/td/QXFutureStruct.h"
#include "qx/td/QXFutureApi.h"

namespace Quexlink {

// ---------------------------------------------------------------------------------------------
// Records laid out exactly like their futures counterparts: shared so one description serves both.
// ---------------------------------------------------------------------------------------------

typedef CFutureRspInfoField CStockRspInfoField;
// Every callback from OnRspUserLogin onward takes a pointer to this record alongside its data
// record, so it is the one type all answers and pushes share; OnFrontConnected,
// OnFrontDisconnected, OnHeartBeatWarning and OnRspNeedVerify are the only callbacks without it.
QX_LAYOUT_SIZE(CStockRspInfoField, 260);

// Each typedef here names the futures type itself, not a copy, so a CStockReqUserLoginField* and a
// CFutureReqUserLoginField* are the same pointer type and one record can go to either library's
// request. Any change to the futures struct changes the stock record too, and the size restated
// beside each alias is where such a change shows up in this header.
typedef CFutureReqUserLoginField CStockReqUserLoginField;
QX_LAYOUT_SIZE(CStockReqUserLoginField, 2304);
typedef CFutureReqUserLogoutField CStockReqUserLogoutField;
QX_LAYOUT_SIZE(CStockReqUserLogoutField, 768);
typedef CFutureReqSafeVerifyField CStockReqSafeVerifyField;
QX_LAYOUT_SIZE(CStockReqSafeVerifyField, 2560);
typedef CFutureReqVerifyCodeField CStockReqVerifyCodeField;
QX_LAYOUT_SIZE(CStockReqVerifyCodeField, 2048);
typedef CFutureReqSetVerifyQAField CStockReqSetVerifyQAField;
QX_LAYOUT_SIZE(CStockReqSetVerifyQAField, 2304);
// The get-question request is only 260 bytes, while its answer record two blocks down is 1024; the
// two sizes are unrelated.
typedef CFutureReqGetQuestionField CStockReqGetQuestionField;
QX_LAYOUT_SIZE(CStockReqGetQuestionField, 260);
typedef CFutureReqPasswordUpdateField CStockReqPasswordUpdateField;
QX_LAYOUT_SIZE(CStockReqPasswordUpdateField, 1024);

// At 11776 bytes this is the largest record in the header, and OnRspAccount is the only callback
// here that hands it over.
typedef CFutureRspAccountField CStockRspAccountField;
QX_LAYOUT_SIZE(CStockRspAccountField, 11776);
typedef CFutureRspQuestionField CStockRspQuestionField;
QX_LAYOUT_SIZE(CStockRspQuestionField, 1024);
typedef CFutureRspPasswordUpdateField CStockRspPasswordUpdateField;
QX_LAYOUT_SIZE(CStockRspPasswordUpdateField, 768);

// Capital pushes use this 2096-byte alias, but the capital query answer uses the stock side's own
// 4272-byte CStockRspCapitalField. Unlike trades and positions, the push and the query answer for
// capital do not share a layout, so code written for one cannot read the other.
typedef CFutureRtnCapitalField CStockRtnCapitalField;
QX_LAYOUT_SIZE(CStockRtnCapitalField, 2096);

// Only OnRspQryOrder takes this 6656-byte futures-layout answer. Order pushes arrive instead as
// the 1904-byte CStockRtnOrderField, so order query rows and order pushes need separate handling.
typedef CFutureRspOrderField CStockRspOrderField;
QX_LAYOUT_SIZE(CStockRspOrderField, 6656);

typedef CFutureRspVersionField CStockRspVersionField;
QX_LAYOUT_SIZE(CStockRspVersionField, 1280);
typedef CFutureRspCurrencyField CStockRspCurrencyField;
QX_LAYOUT_SIZE(CStockRspCurrencyField, 784);
typedef CFutureRspExchangeField CStockRspExchangeField;
QX_LAYOUT_SIZE(CStockRspExchangeField, 1024);

// Version, position, exchange, capital and currency queries reuse the futures request records
// unchanged. A futures record of the same name can therefore be filled once and passed to either
// library's matching request.
typedef CFutureQryVersionField CStockQryVersionField;
QX_LAYOUT_SIZE(CStockQryVersionField, 768);
typedef CFutureQryPositionField CStockQryPositionField;
QX_LAYOUT_SIZE(CStockQryPositionField, 256);
typedef CFutureQryExchangeField CStockQryExchangeField;
QX_LAYOUT_SIZE(CStockQryExchangeField, 512);
typedef CFutureQryCapitalField CStockQryCapitalField;
// Capital and currency queries are both 257 bytes, an odd size that cannot be a run of 256-byte
// strings alone. The offsets of the stock price-tick query further down show that layout as a
// 1-byte field followed by one string.
QX_LAYOUT_SIZE(CStockQryCapitalField, 257);
typedef CFutureQryCurrencyField CStockQryCurrencyField;
QX_LAYOUT_SIZE(CStockQryCurrencyField, 257);

// ---------------------------------------------------------------------------------------------
// Order requests: shorter than the futures ones, all text, ending in ErrorDescription.
// ---------------------------------------------------------------------------------------------

struct CStockReqOrderInsertField {
    // Each field is a text slot of 256 bytes, as the offsets step by 256. UserId, AccountNo and
    // LocalNo come in this order here, but the modify and cancel requests below use other orders,
    // so values must be copied across field by field and never as a block.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType LocalNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OpenCloseFlag;
    // Quantity, price, trigger price, MaxShow and MinQty are text too. A quantity of 100 is
    // therefore written as the characters 100, and nothing in the type stops a non-numeric value.
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    TQXStringType OrderType;
    TQXStringType TriggerPrice;
    TQXStringType TIF;
    TQXStringType StrategyId;
    TQXStringType MaxShow;
    TQXStringType MinQty;
    TQXStringType ErrorDescription;
};
// Sixteen 256-byte fields make 16 × 256 = 4096 bytes. Adding a field at the end would make 4352
// and clash with this figure, and inserting one earlier would also shift every offset line after
// it.
QX_LAYOUT_SIZE(CStockReqOrderInsertField, 4096);
QX_LAYOUT_AT(CStockReqOrderInsertField, UserId, 0);
QX_LAYOUT_AT(CStockReqOrderInsertField, AccountNo, 256);
QX_LAYOUT_AT(CStockReqOrderInsertField, LocalNo, 512);
QX_LAYOUT_AT(CStockReqOrderInsertField, ExchangeCode, 768);
QX_LAYOUT_AT(CStockReqOrderInsertField, ContractCode, 1024);
QX_LAYOUT_AT(CStockReqOrderInsertField, BidAskFlag, 1280);
QX_LAYOUT_AT(CStockReqOrderInsertField, OpenCloseFlag, 1536);
QX_LAYOUT_AT(CStockReqOrderInsertField, OrderQty, 1792);
QX_LAYOUT_AT(CStockReqOrderInsertField, OrderPrice, 2048);
QX_LAYOUT_AT(CStockReqOrderInsertField, OrderType, 2304);
QX_LAYOUT_AT(CStockReqOrderInsertField, TriggerPrice, 2560);
QX_LAYOUT_AT(CStockReqOrderInsertField, TIF, 2816);
QX_LAYOUT_AT(CStockReqOrderInsertField, StrategyId, 3072);
QX_LAYOUT_AT(CStockReqOrderInsertField, MaxShow, 3328);
QX_LAYOUT_AT(CStockReqOrderInsertField, MinQty, 3584);
QX_LAYOUT_AT(CStockReqOrderInsertField, ErrorDescription, 3840);

// Modify puts SystemNo first, so UserId lands at 256 rather than 0 as in the insert request. This
// record also has no OpenCloseFlag, StrategyId, MaxShow or MinQty, so those insert values cannot
// be restated in a modify.
struct CStockReqOrderModifyField {
    TQXStringType SystemNo;
    TQXStringType UserId;
    TQXStringType LocalNo;
    TQXStringType AccountNo;
    TQXStringType OrderNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    // ModifyQty, ModifyPrice and ModifyTriggerPrice sit beside OrderQty, OrderPrice and
    // TriggerPrice, so both sets of values travel in one request and each set has its own field.
    TQXStringType ModifyQty;
    TQXStringType ModifyPrice;
    TQXStringType OrderType;
    TQXStringType TriggerPrice;
    TQXStringType ModifyTriggerPrice;
    TQXStringType TIF;
    TQXStringType ErrorDescription;
};
// Seventeen 256-byte fields give 17 × 256 = 4352 bytes, one slot more than the insert request.
QX_LAYOUT_SIZE(CStockReqOrderModifyField, 4352);
QX_LAYOUT_AT(CStockReqOrderModifyField, SystemNo, 0);
QX_LAYOUT_AT(CStockReqOrderModifyField, UserId, 256);
QX_LAYOUT_AT(CStockReqOrderModifyField, LocalNo, 512);
QX_LAYOUT_AT(CStockReqOrderModifyField, AccountNo, 768);
QX_LAYOUT_AT(CStockReqOrderModifyField, OrderNo, 1024);
QX_LAYOUT_AT(CStockReqOrderModifyField, ExchangeCode, 1280);
QX_LAYOUT_AT(CStockReqOrderModifyField, ContractCode, 1536);
QX_LAYOUT_AT(CStockReqOrderModifyField, BidAskFlag, 1792);
QX_LAYOUT_AT(CStockReqOrderModifyField, OrderQty, 2048);
QX_LAYOUT_AT(CStockReqOrderModifyField, OrderPrice, 2304);
QX_LAYOUT_AT(CStockReqOrderModifyField, ModifyQty, 2560);
QX_LAYOUT_AT(CStockReqOrderModifyField, ModifyPrice, 2816);
QX_LAYOUT_AT(CStockReqOrderModifyField, OrderType, 3072);
QX_LAYOUT_AT(CStockReqOrderModifyField, TriggerPrice, 3328);
QX_LAYOUT_AT(CStockReqOrderModifyField, ModifyTriggerPrice, 3584);
QX_LAYOUT_AT(CStockReqOrderModifyField, TIF, 3840);
QX_LAYOUT_AT(CStockReqOrderModifyField, ErrorDescription, 4096);

// This is the third field order among the order requests: UserId, LocalNo, AccountNo, where insert
// has UserId, AccountNo, LocalNo and modify has SystemNo, UserId, LocalNo.
struct CStockReqOrderCancelField {
    TQXStringType UserId;
    TQXStringType LocalNo;
    TQXStringType AccountNo;
    TQXStringType SystemNo;
    TQXStringType OrderNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    TQXStringType OrderType;
    TQXStringType ErrorDescription;
};
// Twelve 256-byte fields give 12 × 256 = 3072 bytes.
QX_LAYOUT_SIZE(CStockReqOrderCancelField, 3072);
QX_LAYOUT_AT(CStockReqOrderCancelField, UserId, 0);
QX_LAYOUT_AT(CStockReqOrderCancelField, LocalNo, 256);
QX_LAYOUT_AT(CStockReqOrderCancelField, AccountNo, 512);
QX_LAYOUT_AT(CStockReqOrderCancelField, SystemNo, 768);
QX_LAYOUT_AT(CStockReqOrderCancelField, OrderNo, 1024);
QX_LAYOUT_AT(CStockReqOrderCancelField, ExchangeCode, 1280);
QX_LAYOUT_AT(CStockReqOrderCancelField, ContractCode, 1536);
QX_LAYOUT_AT(CStockReqOrderCancelField, BidAskFlag, 1792);
QX_LAYOUT_AT(CStockReqOrderCancelField, OrderQty, 2048);
QX_LAYOUT_AT(CStockReqOrderCancelField, OrderPrice, 2304);
QX_LAYOUT_AT(CStockReqOrderCancelField, OrderType, 2560);
QX_LAYOUT_AT(CStockReqOrderCancelField, ErrorDescription, 2816);

// ---------------------------------------------------------------------------------------------
// Order answers: the futures answers without OrdSourceType and Tag50. Modify shares insert's layout.
// ---------------------------------------------------------------------------------------------

struct CStockRspOrderInsertField {
    // Every field of the insert answer is text, including OrderQty, OrderPrice and OrderState.
    // Values must be parsed out of these strings, unlike the typed numbers in the order push.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType SystemNo;
    TQXStringType LocalNo;
    TQXStringType OrderNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    TQXStringType OrderType;
    TQXStringType OrderDate;
    TQXStringType OrderTime;
    // ErrorCode is a text slot inside the data record itself, in addition to the
    // CStockRspInfoField that arrives with the same callback.
    TQXStringType ErrorCode;
    TQXStringType OrderState;
    TQXStringType TriggerPrice;
    TQXStringType TIF;
    TQXStringType OpenCloseFlag;
    TQXStringType StrategyId;
    TQXStringType MaxShow;
    TQXStringType MinQty;
    TQXStringType ExchangeTime;
};
// Twenty-two 256-byte fields give 22 × 256 = 5632 bytes.
QX_LAYOUT_SIZE(CStockRspOrderInsertField, 5632);
QX_LAYOUT_AT(CStockRspOrderInsertField, UserId, 0);
QX_LAYOUT_AT(CStockRspOrderInsertField, AccountNo, 256);
QX_LAYOUT_AT(CStockRspOrderInsertField, SystemNo, 512);
QX_LAYOUT_AT(CStockRspOrderInsertField, LocalNo, 768);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderNo, 1024);
QX_LAYOUT_AT(CStockRspOrderInsertField, ExchangeCode, 1280);
QX_LAYOUT_AT(CStockRspOrderInsertField, ContractCode, 1536);
QX_LAYOUT_AT(CStockRspOrderInsertField, BidAskFlag, 1792);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderQty, 2048);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderPrice, 2304);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderType, 2560);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderDate, 2816);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderTime, 3072);
QX_LAYOUT_AT(CStockRspOrderInsertField, ErrorCode, 3328);
QX_LAYOUT_AT(CStockRspOrderInsertField, OrderState, 3584);
QX_LAYOUT_AT(CStockRspOrderInsertField, TriggerPrice, 3840);
QX_LAYOUT_AT(CStockRspOrderInsertField, TIF, 4096);
QX_LAYOUT_AT(CStockRspOrderInsertField, OpenCloseFlag, 4352);
QX_LAYOUT_AT(CStockRspOrderInsertField, StrategyId, 4608);
QX_LAYOUT_AT(CStockRspOrderInsertField, MaxShow, 4864);
QX_LAYOUT_AT(CStockRspOrderInsertField, MinQty, 5120);
QX_LAYOUT_AT(CStockRspOrderInsertField, ExchangeTime, 5376);

// Because this alias is the insert answer type itself, OnRspOrderInsert and OnRspOrderModify
// deliver the same layout. One parser serves both callbacks, and any field added for one appears
// in the other.
typedef CStockRspOrderInsertField CStockRspOrderModifyField;
QX_LAYOUT_SIZE(CStockRspOrderModifyField, 5632);

// The cancel answer is a separate layout from the insert answer. It adds CancelNo, FilledQty and
// CancelledQty and has no OrderState, so insert and cancel answers cannot be read by the same
// parser.
struct CStockRspOrderCancelField {
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType SystemNo;
    TQXStringType LocalNo;
    TQXStringType OrderNo;
    TQXStringType CancelNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    TQXStringType FilledQty;
    TQXStringType CancelledQty;
    TQXStringType OrderType;
    TQXStringType CancelledDate;
    TQXStringType CancelledTime;
    TQXStringType ErrorCode;
};
// Seventeen 256-byte fields give 17 × 256 = 4352 bytes.
QX_LAYOUT_SIZE(CStockRspOrderCancelField, 4352);
QX_LAYOUT_AT(CStockRspOrderCancelField, UserId, 0);
QX_LAYOUT_AT(CStockRspOrderCancelField, AccountNo, 256);
QX_LAYOUT_AT(CStockRspOrderCancelField, SystemNo, 512);
QX_LAYOUT_AT(CStockRspOrderCancelField, LocalNo, 768);
QX_LAYOUT_AT(CStockRspOrderCancelField, OrderNo, 1024);
QX_LAYOUT_AT(CStockRspOrderCancelField, CancelNo, 1280);
QX_LAYOUT_AT(CStockRspOrderCancelField, ExchangeCode, 1536);
QX_LAYOUT_AT(CStockRspOrderCancelField, ContractCode, 1792);
QX_LAYOUT_AT(CStockRspOrderCancelField, BidAskFlag, 2048);
QX_LAYOUT_AT(CStockRspOrderCancelField, OrderQty, 2304);
QX_LAYOUT_AT(CStockRspOrderCancelField, OrderPrice, 2560);
QX_LAYOUT_AT(CStockRspOrderCancelField, FilledQty, 2816);
QX_LAYOUT_AT(CStockRspOrderCancelField, CancelledQty, 3072);
QX_LAYOUT_AT(CStockRspOrderCancelField, OrderType, 3328);
QX_LAYOUT_AT(CStockRspOrderCancelField, CancelledDate, 3584);
QX_LAYOUT_AT(CStockRspOrderCancelField, CancelledTime, 3840);
QX_LAYOUT_AT(CStockRspOrderCancelField, ErrorCode, 4096);

// ---------------------------------------------------------------------------------------------
// Pushes. The trade and position records also carry the trade and position query answers.
// ---------------------------------------------------------------------------------------------

struct CStockRtnTradeField {
    // All twenty-five fields of the trade push are text, so FilledNumber, FilledPrice and Commsion
    // must be parsed out of strings.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType FilledNo;
    TQXStringType OrderNo;
    TQXStringType SystemNo;
    TQXStringType LocalNo;
    TQXStringType ExchangeCode;
    TQXStringType TreatyCode;
    TQXStringType BuySale;
    TQXStringType FilledNumber;
    TQXStringType FilledPrice;
    TQXStringType FilledDate;
    TQXStringType FilledTime;
    TQXStringType Commsion;
    TQXStringType OrderNumber;
    TQXStringType OrderPrice;
    TQXStringType DeliveryDate;
    TQXStringType FilledType;
    TQXStringType OrderType;
    TQXStringType ValidDate;
    TQXStringType AddReduce;
    TQXStringType ExchangeTime;
    TQXStringType SubClientNo;
    TQXStringType FillBrokerList;
    TQXStringType ErrorDescription;
};
// Twenty-five 256-byte fields give 25 × 256 = 6400 bytes.
QX_LAYOUT_SIZE(CStockRtnTradeField, 6400);
QX_LAYOUT_AT(CStockRtnTradeField, UserId, 0);
QX_LAYOUT_AT(CStockRtnTradeField, AccountNo, 256);
QX_LAYOUT_AT(CStockRtnTradeField, FilledNo, 512);
QX_LAYOUT_AT(CStockRtnTradeField, OrderNo, 768);
QX_LAYOUT_AT(CStockRtnTradeField, SystemNo, 1024);
QX_LAYOUT_AT(CStockRtnTradeField, LocalNo, 1280);
QX_LAYOUT_AT(CStockRtnTradeField, ExchangeCode, 1536);
QX_LAYOUT_AT(CStockRtnTradeField, TreatyCode, 1792);
QX_LAYOUT_AT(CStockRtnTradeField, BuySale, 2048);
QX_LAYOUT_AT(CStockRtnTradeField, FilledNumber, 2304);
QX_LAYOUT_AT(CStockRtnTradeField, FilledPrice, 2560);
QX_LAYOUT_AT(CStockRtnTradeField, FilledDate, 2816);
QX_LAYOUT_AT(CStockRtnTradeField, FilledTime, 3072);
QX_LAYOUT_AT(CStockRtnTradeField, Commsion, 3328);
QX_LAYOUT_AT(CStockRtnTradeField, OrderNumber, 3584);
QX_LAYOUT_AT(CStockRtnTradeField, OrderPrice, 3840);
QX_LAYOUT_AT(CStockRtnTradeField, DeliveryDate, 4096);
QX_LAYOUT_AT(CStockRtnTradeField, FilledType, 4352);
QX_LAYOUT_AT(CStockRtnTradeField, OrderType, 4608);
QX_LAYOUT_AT(CStockRtnTradeField, ValidDate, 4864);
QX_LAYOUT_AT(CStockRtnTradeField, AddReduce, 5120);
QX_LAYOUT_AT(CStockRtnTradeField, ExchangeTime, 5376);
QX_LAYOUT_AT(CStockRtnTradeField, SubClientNo, 5632);
QX_LAYOUT_AT(CStockRtnTradeField, FillBrokerList, 5888);
QX_LAYOUT_AT(CStockRtnTradeField, ErrorDescription, 6144);

// Because the trade query answer is this same type, OnRtnTrade and OnRspQryTrade hand over
// identical records, and one handler can process both.
typedef CStockRtnTradeField CStockRspTradeField;
QX_LAYOUT_SIZE(CStockRspTradeField, 6400);

// Same offsets and kinds as the futures order push, under the stock field names.
struct CStockRtnOrderField {
    TQXStringType LocalOrderNo;
    TQXStringType ExchangeNo;
    TQXStringType TreatyCode;
    TQXStringType OrderNo;
    // Unlike the other order records, this push mixes kinds. Quantities are 4-byte TQXVolumeType,
    // as OrderNumber at 1024 and FilledNumber at 1028 show, while prices and money are 8 bytes
    // wide.
    TQXVolumeType OrderNumber;
    TQXVolumeType FilledNumber;
    TQXPriceType FilledAdvPrice;
    // BuyHoldNumber starts at 1040 and uses 4 bytes, yet BuyHoldOpenPrice starts at 1048. The
    // 4-byte gap keeps the 8-byte price on a multiple of 8; SaleHoldNumber at 1064 and
    // SaleHoldOpenPrice at 1072 repeat the same pattern.
    TQXVolumeType BuyHoldNumber;
    TQXPriceType BuyHoldOpenPrice;
    TQXPriceType BuyHoldPrice;
    TQXVolumeType SaleHoldNumber;
    TQXPriceType SaleHoldOpenPrice;
    TQXPriceType SaleHoldPrice;
    // IsCanceled is a 256-byte text slot in the middle of the numbers, from 1088 to 1344, so
    // FilledTotalFee after it starts at 1344.
    TQXStringType IsCanceled;
    TQXMoneyType FilledTotalFee;
    // Status is a 4-byte integer at 1352, not text as in the answers. It is followed directly by
    // the AccountNo text at 1356 with no gap.
    TQXIntType Status;
    TQXStringType AccountNo;
    TQXStringType HoldType;
    // HoldType ends at 1612 + 256 = 1868, but HoldMarginBuy starts at 1872. A 4-byte gap aligns
    // the money field to 8, so moving Status or either text field would shift this gap and every
    // offset below it.
    TQXMoneyType HoldMarginBuy;
    TQXMoneyType HoldMarginSale;
    TQXPriceType CurrPrice;
    TQXMoneyType FloatProfit;
};
// The last field, FloatProfit, starts at 1896 and takes 8 bytes, giving 1904. That total is a
// multiple of 8, so no tail padding is needed.
QX_LAYOUT_SIZE(CStockRtnOrderField, 1904);
QX_LAYOUT_AT(CStockRtnOrderField, LocalOrderNo, 0);
QX_LAYOUT_AT(CStockRtnOrderField, ExchangeNo, 256);
QX_LAYOUT_AT(CStockRtnOrderField, TreatyCode, 512);
QX_LAYOUT_AT(CStockRtnOrderField, OrderNo, 768);
QX_LAYOUT_AT(CStockRtnOrderField, OrderNumber, 1024);
QX_LAYOUT_AT(CStockRtnOrderField, FilledNumber, 1028);
QX_LAYOUT_AT(CStockRtnOrderField, FilledAdvPrice, 1032);
QX_LAYOUT_AT(CStockRtnOrderField, BuyHoldNumber, 1040);
QX_LAYOUT_AT(CStockRtnOrderField, BuyHoldOpenPrice, 1048);
QX_LAYOUT_AT(CStockRtnOrderField, BuyHoldPrice, 1056);
QX_LAYOUT_AT(CStockRtnOrderField, SaleHoldNumber, 1064);
QX_LAYOUT_AT(CStockRtnOrderField, SaleHoldOpenPrice, 1072);
QX_LAYOUT_AT(CStockRtnOrderField, SaleHoldPrice, 1080);
QX_LAYOUT_AT(CStockRtnOrderField, IsCanceled, 1088);
QX_LAYOUT_AT(CStockRtnOrderField, FilledTotalFee, 1344);
QX_LAYOUT_AT(CStockRtnOrderField, Status, 1352);
QX_LAYOUT_AT(CStockRtnOrderField, AccountNo, 1356);
QX_LAYOUT_AT(CStockRtnOrderField, HoldType, 1612);
QX_LAYOUT_AT(CStockRtnOrderField, HoldMarginBuy, 1872);
QX_LAYOUT_AT(CStockRtnOrderField, HoldMarginSale, 1880);
QX_LAYOUT_AT(CStockRtnOrderField, CurrPrice, 1888);
QX_LAYOUT_AT(CStockRtnOrderField, FloatProfit, 1896);

// The position push leads with four text slots, at 0, 256, 512 and 768. It then switches to typed
// numbers at 1024, where PosCostPrice is an 8-byte price.
struct CStockRtnPositionField {
    TQXStringType ClientNo;
    TQXStringType ExchangeCode;
    TQXStringType ProductCode;
    TQXStringType LongShortPosFlag;
    TQXPriceType PosCostPrice;
    TQXVolumeType CanSellShares;
    TQXVolumeType TodayBuyShares;
    // FrosenShares at 1040 is 4 bytes wide, and TotalBuyMoney starts at 1048. The 4-byte gap
    // aligns the first money field to 8.
    TQXVolumeType FrosenShares;
    TQXMoneyType TotalBuyMoney;
    TQXMoneyType TotalSellMoney;
    TQXVolumeType TotalBuyShares;
    TQXVolumeType TotalSellShares;
    // FirstPosDate is the only text slot among the numbers. It runs from 1072 to 1328, and
    // ClosePosPL starts on the following byte.
    TQXStringType FirstPosDate;
    TQXMoneyType ClosePosPL;
    TQXVolumeType T1DeliveryShares;
    TQXVolumeType T2DeliveryShares;
    TQXVolumeType T3DeliveryShares;
    TQXVolumeType NotDeliveryShares;
    TQXVolumeType DeliveredShares;
    // The six 4-byte share counts from T1DeliveryShares to SellShortShares run from 1336 to 1360
    // without a gap. Their even count keeps SellShortMoney at 1360 aligned to 8.
    TQXVolumeType SellShortShares;
    TQXMoneyType SellShortMoney;
    TQXPriceType SSPosAvgCostPrice;
};
// SSPosAvgCostPrice at 1368 plus its 8 bytes gives 1376.
QX_LAYOUT_SIZE(CStockRtnPositionField, 1376);
QX_LAYOUT_AT(CStockRtnPositionField, ClientNo, 0);
QX_LAYOUT_AT(CStockRtnPositionField, ExchangeCode, 256);
QX_LAYOUT_AT(CStockRtnPositionField, ProductCode, 512);
QX_LAYOUT_AT(CStockRtnPositionField, LongShortPosFlag, 768);
QX_LAYOUT_AT(CStockRtnPositionField, PosCostPrice, 1024);
QX_LAYOUT_AT(CStockRtnPositionField, CanSellShares, 1032);
QX_LAYOUT_AT(CStockRtnPositionField, TodayBuyShares, 1036);
QX_LAYOUT_AT(CStockRtnPositionField, FrosenShares, 1040);
QX_LAYOUT_AT(CStockRtnPositionField, TotalBuyMoney, 1048);
QX_LAYOUT_AT(CStockRtnPositionField, TotalSellMoney, 1056);
QX_LAYOUT_AT(CStockRtnPositionField, TotalBuyShares, 1064);
QX_LAYOUT_AT(CStockRtnPositionField, TotalSellShares, 1068);
QX_LAYOUT_AT(CStockRtnPositionField, FirstPosDate, 1072);
QX_LAYOUT_AT(CStockRtnPositionField, ClosePosPL, 1328);
QX_LAYOUT_AT(CStockRtnPositionField, T1DeliveryShares, 1336);
QX_LAYOUT_AT(CStockRtnPositionField, T2DeliveryShares, 1340);
QX_LAYOUT_AT(CStockRtnPositionField, T3DeliveryShares, 1344);
QX_LAYOUT_AT(CStockRtnPositionField, NotDeliveryShares, 1348);
QX_LAYOUT_AT(CStockRtnPositionField, DeliveredShares, 1352);
QX_LAYOUT_AT(CStockRtnPositionField, SellShortShares, 1356);
QX_LAYOUT_AT(CStockRtnPositionField, SellShortMoney, 1360);
QX_LAYOUT_AT(CStockRtnPositionField, SSPosAvgCostPrice, 1368);

// The position query answer is this push type itself, so OnRtnPosition and OnRspQryPosition
// deliver identical records.
typedef CStockRtnPositionField CStockRspPositionField;
QX_LAYOUT_SIZE(CStockRspPositionField, 1376);

// ---------------------------------------------------------------------------------------------
// Query answers of the stock side's own layout.
// ---------------------------------------------------------------------------------------------

// One row of the price-tick table; the numbers in it are text.
struct CStockRspTickField {
    TQXStringType UpperTickCode;
    TQXStringType PriceFrom;
    TQXStringType UpperTick;
    // ProductDot here is text, while CStockRspInstrumentField holds a field of the same name as an
    // 8-byte double. Values moved between the two must be converted.
    TQXStringType ProductDot;
    TQXStringType DotNum;
    TQXStringType LowerTick;
};
// Six 256-byte fields give 6 × 256 = 1536 bytes.
QX_LAYOUT_SIZE(CStockRspTickField, 1536);
QX_LAYOUT_AT(CStockRspTickField, UpperTickCode, 0);
QX_LAYOUT_AT(CStockRspTickField, PriceFrom, 256);
QX_LAYOUT_AT(CStockRspTickField, UpperTick, 512);
QX_LAYOUT_AT(CStockRspTickField, ProductDot, 768);
QX_LAYOUT_AT(CStockRspTickField, DotNum, 1024);
QX_LAYOUT_AT(CStockRspTickField, LowerTick, 1280);

// The futures capital answer up to FundAccountNo, then the stock side's own money fields.
struct CStockRspCapitalField {
    TQXStringType UserId;
    // The money figures from Deposit to ProfitLoss are text slots. The ones from CurrencyRate
    // onward are 8-byte TQXMoneyType values, so one record needs both parsing and direct reads.
    TQXStringType Deposit;
    TQXStringType Withdraw;
    TQXStringType TodayTradableFund;
    TQXStringType TodayInitialBalance;
    TQXStringType TodayRealtimeBalance;
    TQXStringType FrozenFund;
    TQXStringType Commission;
    TQXStringType InitialMargin;
    TQXStringType YdTradableFund;
    TQXStringType YdInitialBalance;
    TQXStringType YdFinalBalance;
    TQXStringType ProfitLoss;
    TQXStringType CurrencyNo;
    // CurrencyRate starts at 3584, which is 14 × 256 bytes of text before it. Seven 8-byte values
    // then run to 3640.
    TQXMoneyType CurrencyRate;
    TQXMoneyType LMEUnexpiredPL;
    TQXMoneyType LMEUnaccountPL;
    TQXMoneyType MaintenanceMargin;
    TQXMoneyType Premium;
    TQXMoneyType CreditAmount;
    TQXMoneyType IntialFund;
    // FundAccountNo is text at 3640 and ends at 3896, where the second run of fifteen 8-byte money
    // fields begins. That run ends at 3896 + 120 = 4016.
    TQXStringType FundAccountNo;
    TQXMoneyType MortgageInMoney;
    TQXMoneyType MarginLimit;
    TQXMoneyType BorrowInMoney;
    TQXMoneyType T1DeliveryMoney;
    TQXMoneyType T2DeliveryMoney;
    TQXMoneyType T3DeliveryMoney;
    TQXMoneyType TNDeliveryMoney;
    TQXMoneyType TradeLimit;
    TQXMoneyType CanCashOutMoneyAmount;
    TQXMoneyType DepositInterest;
    TQXMoneyType LoanInterest;
    TQXMoneyType CrossCurrencyMaxMoneyAmt;
    TQXMoneyType SellShortFrozenMoney;
    TQXMoneyType SellShortInterest;
    TQXMoneyType ShortPosAddtionalMargin;
    TQXStringType ErrorDescription;
};
// The record holds sixteen text slots of 4096 bytes and twenty-two 8-byte values of 176 bytes, so
// 4096 + 176 = 4272. Every 8-byte field already falls on a multiple of 8, so the offsets show no
// gaps.
QX_LAYOUT_SIZE(CStockRspCapitalField, 4272);
QX_LAYOUT_AT(CStockRspCapitalField, UserId, 0);
QX_LAYOUT_AT(CStockRspCapitalField, Deposit, 256);
QX_LAYOUT_AT(CStockRspCapitalField, Withdraw, 512);
QX_LAYOUT_AT(CStockRspCapitalField, TodayTradableFund, 768);
QX_LAYOUT_AT(CStockRspCapitalField, TodayInitialBalance, 1024);
QX_LAYOUT_AT(CStockRspCapitalField, TodayRealtimeBalance, 1280);
QX_LAYOUT_AT(CStockRspCapitalField, FrozenFund, 1536);
QX_LAYOUT_AT(CStockRspCapitalField, Commission, 1792);
QX_LAYOUT_AT(CStockRspCapitalField, InitialMargin, 2048);
QX_LAYOUT_AT(CStockRspCapitalField, YdTradableFund, 2304);
QX_LAYOUT_AT(CStockRspCapitalField, YdInitialBalance, 2560);
QX_LAYOUT_AT(CStockRspCapitalField, YdFinalBalance, 2816);
QX_LAYOUT_AT(CStockRspCapitalField, ProfitLoss, 3072);
QX_LAYOUT_AT(CStockRspCapitalField, CurrencyNo, 3328);
QX_LAYOUT_AT(CStockRspCapitalField, CurrencyRate, 3584);
QX_LAYOUT_AT(CStockRspCapitalField, LMEUnexpiredPL, 3592);
QX_LAYOUT_AT(CStockRspCapitalField, LMEUnaccountPL, 3600);
QX_LAYOUT_AT(CStockRspCapitalField, MaintenanceMargin, 3608);
QX_LAYOUT_AT(CStockRspCapitalField, Premium, 3616);
QX_LAYOUT_AT(CStockRspCapitalField, CreditAmount, 3624);
QX_LAYOUT_AT(CStockRspCapitalField, IntialFund, 3632);
QX_LAYOUT_AT(CStockRspCapitalField, FundAccountNo, 3640);
QX_LAYOUT_AT(CStockRspCapitalField, MortgageInMoney, 3896);
QX_LAYOUT_AT(CStockRspCapitalField, MarginLimit, 3904);
QX_LAYOUT_AT(CStockRspCapitalField, BorrowInMoney, 3912);
QX_LAYOUT_AT(CStockRspCapitalField, T1DeliveryMoney, 3920);
QX_LAYOUT_AT(CStockRspCapitalField, T2DeliveryMoney, 3928);
QX_LAYOUT_AT(CStockRspCapitalField, T3DeliveryMoney, 3936);
QX_LAYOUT_AT(CStockRspCapitalField, TNDeliveryMoney, 3944);
QX_LAYOUT_AT(CStockRspCapitalField, TradeLimit, 3952);
QX_LAYOUT_AT(CStockRspCapitalField, CanCashOutMoneyAmount, 3960);
QX_LAYOUT_AT(CStockRspCapitalField, DepositInterest, 3968);
QX_LAYOUT_AT(CStockRspCapitalField, LoanInterest, 3976);
QX_LAYOUT_AT(CStockRspCapitalField, CrossCurrencyMaxMoneyAmt, 3984);
QX_LAYOUT_AT(CStockRspCapitalField, SellShortFrozenMoney, 3992);
QX_LAYOUT_AT(CStockRspCapitalField, SellShortInterest, 4000);
QX_LAYOUT_AT(CStockRspCapitalField, ShortPosAddtionalMargin, 4008);
QX_LAYOUT_AT(CStockRspCapitalField, ErrorDescription, 4016);

struct CStockRspInstrumentField {
    TQXStringType ExchangeNo;
    TQXStringType ExchangeName;
    TQXStringType CommodityNo;
    TQXStringType CommodityName;
    TQXStringType CommodityType;
    TQXStringType CurrencyNo;
    TQXStringType CurrencyName;
    // ProductDot, UpperTick and SettlePrice are 8-byte doubles starting at 1792. The same names in
    // CStockRspTickField are text.
    TQXDoubleType ProductDot;
    TQXDoubleType UpperTick;
    TQXDoubleType SettlePrice;
    TQXStringType TradeMonth;
    // DotNum, LowerTick and DotNumCarry are 4-byte integers at 2072, 2076 and 2080. UpperTickCarry
    // then starts at 2088, after a 4-byte gap that aligns the double.
    TQXIntType DotNum;
    TQXIntType LowerTick;
    TQXIntType DotNumCarry;
    TQXDoubleType UpperTickCarry;
    TQXStringType FirstNoticeDay;
    TQXDoubleType FreezenPercent;
    TQXDoubleType FreezenMoney;
    TQXDoubleType FeeMoney;
    TQXDoubleType FeePercent;
    TQXDoubleType PriceStrike;
    TQXDoubleType ProductDotStrike;
    TQXDoubleType UpperTickStrike;
    TQXStringType LastTradeDay;
    TQXStringType LastUpdateDay;
    TQXDoubleType CriticalPrice;
    TQXDoubleType CriticalMinChangedPrice;
    TQXStringType ExchangeSub;
    TQXStringType OptionType;
    TQXStringType OptionMonth;
    // OptionStrikePrice and MortgagePercent are text, while StrikePrice and StrikeRate further
    // down are doubles. The kind must be checked field by field rather than inferred from the
    // name.
    TQXStringType OptionStrikePrice;
    TQXStringType OptionCommodityNo;
    TQXStringType OptionContractNo;
    TQXStringType MortgagePercent;
    TQXStringType UpperTickCode;
    TQXStringType LotSize;
    TQXStringType FlatTime;
    TQXStringType CommodityFNameEN;
    TQXStringType CanSell;
    TQXDoubleType SellRate;
    TQXDoubleType SellMax;
    TQXDoubleType StrikeRate;
    TQXDoubleType StrikePrice;
    TQXDoubleType ReceivePrice;
    TQXStringType ExpireDate;
    TQXDoubleType SellRateKeep;
    TQXStringType StrikeCommodityNo;
    TQXStringType CallPutFlag;
    TQXStringType Publisher;
};
// Publisher is the last field, starting at 6824 and ending at 6824 + 256 = 7080. Since 7080 is a
// multiple of 8, no padding follows it.
QX_LAYOUT_SIZE(CStockRspInstrumentField, 7080);
QX_LAYOUT_AT(CStockRspInstrumentField, ExchangeNo, 0);
QX_LAYOUT_AT(CStockRspInstrumentField, ExchangeName, 256);
QX_LAYOUT_AT(CStockRspInstrumentField, CommodityNo, 512);
QX_LAYOUT_AT(CStockRspInstrumentField, CommodityName, 768);
QX_LAYOUT_AT(CStockRspInstrumentField, CommodityType, 1024);
QX_LAYOUT_AT(CStockRspInstrumentField, CurrencyNo, 1280);
QX_LAYOUT_AT(CStockRspInstrumentField, CurrencyName, 1536);
QX_LAYOUT_AT(CStockRspInstrumentField, ProductDot, 1792);
QX_LAYOUT_AT(CStockRspInstrumentField, UpperTick, 1800);
QX_LAYOUT_AT(CStockRspInstrumentField, SettlePrice, 1808);
QX_LAYOUT_AT(CStockRspInstrumentField, TradeMonth, 1816);
QX_LAYOUT_AT(CStockRspInstrumentField, DotNum, 2072);
QX_LAYOUT_AT(CStockRspInstrumentField, LowerTick, 2076);
QX_LAYOUT_AT(CStockRspInstrumentField, DotNumCarry, 2080);
QX_LAYOUT_AT(CStockRspInstrumentField, UpperTickCarry, 2088);
QX_LAYOUT_AT(CStockRspInstrumentField, FirstNoticeDay, 2096);
QX_LAYOUT_AT(CStockRspInstrumentField, FreezenPercent, 2352);
QX_LAYOUT_AT(CStockRspInstrumentField, FreezenMoney, 2360);
QX_LAYOUT_AT(CStockRspInstrumentField, FeeMoney, 2368);
QX_LAYOUT_AT(CStockRspInstrumentField, FeePercent, 2376);
QX_LAYOUT_AT(CStockRspInstrumentField, PriceStrike, 2384);
QX_LAYOUT_AT(CStockRspInstrumentField, ProductDotStrike, 2392);
QX_LAYOUT_AT(CStockRspInstrumentField, UpperTickStrike, 2400);
QX_LAYOUT_AT(CStockRspInstrumentField, LastTradeDay, 2408);
QX_LAYOUT_AT(CStockRspInstrumentField, LastUpdateDay, 2664);
QX_LAYOUT_AT(CStockRspInstrumentField, CriticalPrice, 2920);
QX_LAYOUT_AT(CStockRspInstrumentField, CriticalMinChangedPrice, 2928);
QX_LAYOUT_AT(CStockRspInstrumentField, ExchangeSub, 2936);
QX_LAYOUT_AT(CStockRspInstrumentField, OptionType, 3192);
QX_LAYOUT_AT(CStockRspInstrumentField, OptionMonth, 3448);
QX_LAYOUT_AT(CStockRspInstrumentField, OptionStrikePrice, 3704);
QX_LAYOUT_AT(CStockRspInstrumentField, OptionCommodityNo, 3960);
QX_LAYOUT_AT(CStockRspInstrumentField, OptionContractNo, 4216);
QX_LAYOUT_AT(CStockRspInstrumentField, MortgagePercent, 4472);
QX_LAYOUT_AT(CStockRspInstrumentField, UpperTickCode, 4728);
QX_LAYOUT_AT(CStockRspInstrumentField, LotSize, 4984);
QX_LAYOUT_AT(CStockRspInstrumentField, FlatTime, 5240);
QX_LAYOUT_AT(CStockRspInstrumentField, CommodityFNameEN, 5496);
QX_LAYOUT_AT(CStockRspInstrumentField, CanSell, 5752);
QX_LAYOUT_AT(CStockRspInstrumentField, SellRate, 6008);
QX_LAYOUT_AT(CStockRspInstrumentField, SellMax, 6016);
QX_LAYOUT_AT(CStockRspInstrumentField, StrikeRate, 6024);
QX_LAYOUT_AT(CStockRspInstrumentField, StrikePrice, 6032);
QX_LAYOUT_AT(CStockRspInstrumentField, ReceivePrice, 6040);
QX_LAYOUT_AT(CStockRspInstrumentField, ExpireDate, 6048);
QX_LAYOUT_AT(CStockRspInstrumentField, SellRateKeep, 6304);
QX_LAYOUT_AT(CStockRspInstrumentField, StrikeCommodityNo, 6312);
QX_LAYOUT_AT(CStockRspInstrumentField, CallPutFlag, 6568);
QX_LAYOUT_AT(CStockRspInstrumentField, Publisher, 6824);

// ---------------------------------------------------------------------------------------------
// Query requests of the stock side's own layout.
// ---------------------------------------------------------------------------------------------

// The price-tick query has the 257-byte layout of the capital and currency queries, but no futures
// counterpart; it stays a type of its own so it cannot be handed to another library method.
struct CStockQryTickField {
    // The 1-byte field at offset 0 is followed by ErrorDescription at offset 1 with no gap.
    // Strings therefore need no alignment, and the record totals 1 + 256 = 257 bytes.
    TQXCharType Unused;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CStockQryTickField, 257);
QX_LAYOUT_AT(CStockQryTickField, Unused, 0);
QX_LAYOUT_AT(CStockQryTickField, ErrorDescription, 1);

// Unlike the futures order query there is no FilterFlag after ErrorDescription.
struct CStockQryOrderField {
    // Every field of the order query, IsSimulation included, is text. Six 256-byte fields make the
    // 1536 bytes stated below.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType IsSimulation;
    TQXStringType OrderNo;
    TQXStringType OrderDateTime;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CStockQryOrderField, 1536);
QX_LAYOUT_AT(CStockQryOrderField, UserId, 0);
QX_LAYOUT_AT(CStockQryOrderField, AccountNo, 256);
QX_LAYOUT_AT(CStockQryOrderField, IsSimulation, 512);
QX_LAYOUT_AT(CStockQryOrderField, OrderNo, 768);
QX_LAYOUT_AT(CStockQryOrderField, OrderDateTime, 1024);
QX_LAYOUT_AT(CStockQryOrderField, ErrorDescription, 1280);

// ErrorDescription stands second and lastFilledNo keeps the library's lower-case first letter.
struct CStockQryTradeField {
    // Three 256-byte text slots give 768 bytes.
    TQXStringType UserId;
    TQXStringType ErrorDescription;
    TQXStringType lastFilledNo;
};
QX_LAYOUT_SIZE(CStockQryTradeField, 768);
QX_LAYOUT_AT(CStockQryTradeField, UserId, 0);
QX_LAYOUT_AT(CStockQryTradeField, ErrorDescription, 256);
QX_LAYOUT_AT(CStockQryTradeField, lastFilledNo, 512);

struct CStockQryInstrumentField {
    // PageIndex is a 4-byte integer. The strings after it start directly at 4, 260 and 516, for 4
    // + 3 × 256 = 772 bytes.
    TQXIntType PageIndex;
    TQXStringType ExchangeNo;
    TQXStringType ModifyDay;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CStockQryInstrumentField, 772);
QX_LAYOUT_AT(CStockQryInstrumentField, PageIndex, 0);
QX_LAYOUT_AT(CStockQryInstrumentField, ExchangeNo, 4);
QX_LAYOUT_AT(CStockQryInstrumentField, ModifyDay, 260);
QX_LAYOUT_AT(CStockQryInstrumentField, ErrorDescription, 516);

// ---------------------------------------------------------------------------------------------
// Callback interface. The parameters are named but unused in the empty default bodies.
// ---------------------------------------------------------------------------------------------

#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4100)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif

class IStockEvent {
public:
    // Each callback has an empty default body, so a sink overrides only the events it handles and
    // ignores the rest.
    virtual void OnFrontConnected() {}
    virtual void OnFrontDisconnected(int iReason) {}
    virtual void OnHeartBeatWarning(int iTimeLapse) {}
    // This callback carries only two flags, with no status record and no request ID, so it cannot
    // be matched to a particular request by ID.
    virtual void OnRspNeedVerify(bool bFirstLogin, bool bHasSetQA) {}
    // Login, logout and the three verify answers hand over only the status record, so success or
    // failure has to be read from CStockRspInfoField.
    virtual void OnRspUserLogin(CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspUserLogout(CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspVerifyCode(CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspSafeVerify(CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspSetVerifyQA(CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    // Data answers take the data record first, then the status record, the request ID and the
    // last-row flag. This same four-parameter shape repeats through every later callback.
    virtual void OnRspAccount(CStockRspAccountField* pRspAccount, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQuestion(CStockRspQuestionField* pRspQuestion, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspOrderInsert(CStockRspOrderInsertField* pRspOrderInsert, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspOrderModify(CStockRspOrderModifyField* pRspOrderModify, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspOrderCancel(CStockRspOrderCancelField* pRspOrderCancel, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspPasswordUpdate(CStockRspPasswordUpdateField* pRspPasswordUpdate, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    // Pushes have the same four parameters as the answers, including iRequestID, so one handler
    // signature fits both the trade push and the trade query answer.
    virtual void OnRtnTrade(CStockRtnTradeField* pRtnTrade, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRtnOrder(CStockRtnOrderField* pRtnOrder, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRtnCapital(CStockRtnCapitalField* pRtnCapital, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRtnPosition(CStockRtnPositionField* pRtnPosition, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryTick(CStockRspTickField* pRspTick, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    // The order query answer comes in the futures order layout, not in CStockRtnOrderField as used
    // by OnRtnOrder.
    virtual void OnRspQryOrder(CStockRspOrderField* pRspOrder, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryTrade(CStockRspTradeField* pRspTrade, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    // The capital query answer is the stock side's own 4272-byte record, while OnRtnCapital above
    // receives the 2096-byte futures-layout push.
    virtual void OnRspQryCapital(CStockRspCapitalField* pRspCapital, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryVersion(CStockRspVersionField* pRspVersion, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryPosition(CStockRspPositionField* pRspPosition, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryCurrency(CStockRspCurrencyField* pRspCurrency, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryExchange(CStockRspExchangeField* pRspExchange, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}
    virtual void OnRspQryInstrument(CStockRspInstrumentField* pRspInstrument, CStockRspInfoField* pRspInfo, int iRequestID, bool bIsLast) {}

protected:
    // The library never deletes its sink, so the interface has no virtual destructor (and no slot for one).
    ~IStockEvent() = default;
};

#if defined(_MSC_VER)
#pragma warning(pop)
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// ---------------------------------------------------------------------------------------------
// API class. The order of the virtual members is the library's table order and must not change.
// ---------------------------------------------------------------------------------------------

class QX_TD_API CStockApi {
public:
    // This is the factory for the API object. Because the destructor below is protected, code
    // outside a derived class cannot delete the returned pointer, and the object must be handed
    // back through Release.
    static CStockApi* CreateStockApi(bool bRecordLog, const char* pszLogFileName, const char* pszLogFileDir);
    // GetVersion is static, so it can be called without creating an API object first.
    static const char* GetVersion();

    // First table entry, never called from here; declared so that every later entry keeps its slot.
    virtual void Reserved0() = 0;
    virtual bool Init() = 0;
    // Release is the counterpart of CreateStockApi, and the pointer is not to be used after it.
    virtual void Release() = 0;
    virtual void SetHeartBeatTimeout(int iTimeout) = 0;
    // The sink is passed as a plain pointer, and IStockEvent's destructor is protected. The caller
    // therefore keeps ownership of the sink object, which must be a class deriving from
    // IStockEvent.
    virtual void RegisterSpi(IStockEvent* pEvent) = 0;
    virtual void RegisterNameServer(const char* pszNameServer) = 0;

    // Every request takes a non-const record pointer and a caller-chosen int. That int comes back
    // as iRequestID in the answer callbacks, and the bool result is the only status returned
    // directly by the call.
    virtual bool ReqUserLogin(CStockReqUserLoginField* pReq, int iRequestID) = 0;
    virtual bool ReqUserLogout(CStockReqUserLogoutField* pReq, int iRequestID) = 0;
    virtual bool ReqSafeVerify(CStockReqSafeVerifyField* pReq, int iRequestID) = 0;
    virtual bool ReqVerifyCode(CStockReqVerifyCodeField* pReq, int iRequestID) = 0;
    virtual bool ReqSetVerifyQA(CStockReqSetVerifyQAField* pReq, int iRequestID) = 0;
    virtual bool ReqGetQuestion(CStockReqGetQuestionField* pReq, int iRequestID) = 0;
    // Insert, modify and cancel each take a record with its own field order. The same values must
    // be placed by field name in each request, never copied as a block from one record to another.
    virtual bool ReqOrderInsert(CStockReqOrderInsertField* pReq, int iRequestID) = 0;
    virtual bool ReqOrderModify(CStockReqOrderModifyField* pReq, int iRequestID) = 0;
    virtual bool ReqOrderCancel(CStockReqOrderCancelField* pReq, int iRequestID) = 0;
    virtual bool ReqPasswordUpdate(CStockReqPasswordUpdateField* pReq, int iRequestID) = 0;
    // The tick query has its own record type, so passing a capital or currency query record here
    // fails to compile even though all three are 257 bytes.
    virtual bool ReqQryTick(CStockQryTickField* pReq, int iRequestID) = 0;
    virtual bool ReqQryOrder(CStockQryOrderField* pReq, int iRequestID) = 0;
    virtual bool ReqQryTrade(CStockQryTradeField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCapital(CStockQryCapitalField* pReq, int iRequestID) = 0;
    virtual bool ReqQryVersion(CStockQryVersionField* pReq, int iRequestID) = 0;
    virtual bool ReqQryPosition(CStockQryPositionField* pReq, int iRequestID) = 0;
    virtual bool ReqQryCurrency(CStockQryCurrencyField* pReq, int iRequestID) = 0;
    virtual bool ReqQryExchange(CStockQryExchangeField* pReq, int iRequestID) = 0;
    // The instrument query is the only request with an integer field, PageIndex, at offset 0 ahead
    // of its strings.
    virtual bool ReqQryInstrument(CStockQryInstrumentField* pReq, int iRequestID) = 0;

protected:
    // Callers give the object back through Release and never delete it themselves.
    ~CStockApi() {}
};

}  // namespace Quexlink
