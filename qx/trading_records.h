// One table per record that both interfaces of the trading library exchange: the futures records
// that the stock interface names again (login, account, capital push, version, currency, ...). Its
// fields in record order; kind, width and offset come from the header.
#pragma once

#include "qx/record.h"
#include "qx/td/QXFutureStruct.h"

// Each QX_RECORD builds Table<R> for one record type: its fields in the order they are listed.
// to_dict walks that table to give the dict its keys in this order, and field_value picks each
// field's conversion from the field's kind. A field whose kind has no Python value therefore fails
// to compile only where a callback's record is turned into a dict. Text fields go through
// text_str, so they follow toUtf's rule.
QX_RECORD(Quexlink::CFutureRspInfoField,
          QX_F(ErrorID),
          QX_F(ErrorMsg))

QX_RECORD(Quexlink::CFutureReqUserLoginField,
          QX_F(UserId),
          QX_F(UserPwd),
          QX_F(UserType),
          QX_F(MacAddress),
          QX_F(ComputerName),
          QX_F(SoftwareName),
          QX_F(SoftwareVersion),
          QX_F(AuthorCode),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqUserLogoutField,
          QX_F(UserId),
          QX_F(AccountNo),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqSafeVerifyField,
          QX_F(UserId),
          QX_F(UserPwd),
          QX_F(Type),
          QX_F(Question),
          QX_F(Answer),
          QX_F(MobileNumber),
          QX_F(VerifyCode),
          QX_F(SaveMac),
          QX_F(MacAddress),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqVerifyCodeField,
          QX_F(UserId),
          QX_F(UserPwd),
          QX_F(Type),
          QX_F(Question),
          QX_F(Answer),
          QX_F(MobileNumber),
          QX_F(VerifyCode),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqSetVerifyQAField,
          QX_F(UserId),
          QX_F(UserPwd),
          QX_F(Type),
          QX_F(Question),
          QX_F(Answer),
          QX_F(MobileNumber),
          QX_F(VerifyCode),
          QX_F(SaveMac),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqPasswordUpdateField,
          QX_F(UserId),
          QX_F(OldPassword),
          QX_F(NewPassword),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureReqGetQuestionField,
          QX_F(Unused),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureRspAccountField,
          QX_F(UserId),
          QX_F(UserName),
          QX_F(UserType),
          QX_F(LoginPwd),
          QX_F(AccountNo),
          QX_F(TradePwd),
          QX_F(IsSimulation),
          QX_F(FrontendIp),
          QX_F(FrontendPort),
          QX_F(CurrencyNo),
          QX_F(UserState),
          QX_F(SelAll),
          QX_F(Strategy),
          QX_F(Inner),
          QX_F(YingSun),
          QX_F(ChaoDan),
          QX_F(Option),
          QX_F(CmeMarket),
          QX_F(CmeCOMEXMarket),
          QX_F(CmeNYMEXMarket),
          QX_F(CmeCBTMarket),
          QX_F(IceUSMarket),
          QX_F(IceECMarket),
          QX_F(IceEFMarket),
          QX_F(CanTradeStockHK),
          QX_F(CanTradeStockAM),
          QX_F(MultiLogin),
          QX_F(SellStockHK),
          QX_F(SellStockAM),
          QX_F(CanTradeStockKRX),
          QX_F(HkexMarket),
          QX_F(IdNumber),
          QX_F(HkexMarketFee),
          QX_F(IsProfessional),
          QX_F(IsOverSea),
          QX_F(IsFirstLogin),
          QX_F(UserMobile),
          QX_F(HasSetQA),
          QX_F(CanTradeStockSGXQ),
          QX_F(ExistMac),
          QX_F(RatioINE),
          QX_F(EurexMarket),
          QX_F(HkexIsOverMaxTerminal),
          QX_F(HkexOverMoney),
          QX_F(CanTradeStockAU),
          QX_F(NyFlag))

QX_RECORD(Quexlink::CFutureRspQuestionField,
          QX_F(QuestionType),
          QX_F(QuestionId),
          QX_F(QuestionCN),
          QX_F(QuestionEN))

QX_RECORD(Quexlink::CFutureRspPasswordUpdateField,
          QX_F(UserId),
          QX_F(OldPassword),
          QX_F(NewPassword))

QX_RECORD(Quexlink::CFutureRtnCapitalField,
          QX_F(ClientNo),
          QX_F(AccountNo),
          QX_F(CurrencyNo),
          QX_F(Available),
          QX_F(YAvailable),
          QX_F(CanCashOut),
          QX_F(Money),
          QX_F(ExpiredProfit),
          QX_F(FrozenDeposit),
          QX_F(Fee),
          QX_F(Deposit),
          QX_F(KeepDeposit),
          QX_F(Status),
          QX_F(InMoney),
          QX_F(OutMoney),
          QX_F(UnexpiredProfit),
          QX_F(TodayTotal),
          QX_F(UnaccountProfit),
          QX_F(Royalty),
          QX_F(ExchangeNo),
          QX_F(TreatyCode),
          QX_F(OrderNo),
          QX_F(OrderNumber),
          QX_F(FilledNumber),
          QX_F(FilledAdvPrice),
          QX_F(BuyHoldNumber),
          QX_F(BuyHoldOpenPrice),
          QX_F(BuyHoldPrice),
          QX_F(SaleHoldNumber),
          QX_F(SaleHoldOpenPrice),
          QX_F(SaleHoldPrice),
          QX_F(IsCanceled),
          QX_F(FilledTotalFee),
          QX_F(Credit),
          QX_F(MarginLimit),
          QX_F(BorrowValue),
          QX_F(MortgageMoney),
          QX_F(T1),
          QX_F(T2),
          QX_F(T3),
          QX_F(TN),
          QX_F(TradeLimit),
          QX_F(FCrossMax),
          QX_F(SellFreezenMoney),
          QX_F(SellInterest),
          QX_F(SellNeedAddMargin))

QX_RECORD(Quexlink::CFutureQryCapitalField,
          QX_F(Unused),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureQryVersionField,
          QX_F(UserId),
          QX_F(UserPwd),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureQryCurrencyField,
          QX_F(Unused),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureQryExchangeField,
          QX_F(ProductGroupID),
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureQryPositionField,
          QX_F(ErrorDescription))

QX_RECORD(Quexlink::CFutureRspOrderField,
          QX_F(UserId),
          QX_F(AccountNo),
          QX_F(SystemNo),
          QX_F(LocalNo),
          QX_F(OrderNo),
          QX_F(ExchangeCode),
          QX_F(ContractCode),
          QX_F(BidAskFlag),
          QX_F(OrderQty),
          QX_F(OrderPrice),
          QX_F(FilledQty),
          QX_F(FilledPrice),
          QX_F(OrderType),
          QX_F(OrderDate),
          QX_F(OrderTime),
          QX_F(ErrorCode),
          QX_F(OrderState),
          QX_F(CancelUserId),
          QX_F(TriggerPrice),
          QX_F(TIF),
          QX_F(OpenCloseFlag),
          QX_F(StrategyId),
          QX_F(MaxShow),
          QX_F(MinQty),
          QX_F(ExchangeTime),
          QX_F(CancelTime))

QX_RECORD(Quexlink::CFutureRspVersionField,
          QX_F(Version),
          QX_F(MustUpdate),
          QX_F(MustVersion),
          QX_F(VersionContent_CN),
          QX_F(VersionContent_US))

QX_RECORD(Quexlink::CFutureRspCurrencyField,
          QX_F(CurrencyNo),
          QX_F(IsBase),
          QX_F(ChangeRate),
          QX_F(CurrencyName),
          QX_F(CurrencyNameEN))

QX_RECORD(Quexlink::CFutureRspExchangeField,
          QX_F(ExchangeNo),
          QX_F(ExchangeName),
          QX_F(SettleType),
          QX_F(NameEN))
