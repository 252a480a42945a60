// Futures records of the trading library: plain structs whose layout the library fixes.
#ifndef QX_TD_QXFUTURESTRUCT_H
#define QX_TD_QXFUTURESTRUCT_H

#include <cstddef>

#include "QXDataType.h"

// The library reads and writes these records in place, so every field must sit
// exactly where the library expects it; the asserts below pin size and offsets.
#define QXF_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "::" #f " offset")

namespace Quexlink {

// ---- Error record ------------------------------------------------------------

// Error record that comes with every response and push.
struct CFutureRspInfoField {
    TQXIntType    ErrorID;
    TQXStringType ErrorMsg;
};
static_assert(sizeof(CFutureRspInfoField) == 260, "CFutureRspInfoField size");
QXF_AT(CFutureRspInfoField, ErrorID, 0);
QXF_AT(CFutureRspInfoField, ErrorMsg, 4);

// ---- Login, verification and password requests -------------------------------

// Login request.
struct CFutureReqUserLoginField {
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType UserType;
    TQXStringType MacAddress;
    TQXStringType ComputerName;
    TQXStringType SoftwareName;
    TQXStringType SoftwareVersion;
    TQXStringType AuthorCode;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqUserLoginField) == 2304, "CFutureReqUserLoginField size");
QXF_AT(CFutureReqUserLoginField, UserId, 0);
QXF_AT(CFutureReqUserLoginField, UserPwd, 256);
QXF_AT(CFutureReqUserLoginField, UserType, 512);
QXF_AT(CFutureReqUserLoginField, MacAddress, 768);
QXF_AT(CFutureReqUserLoginField, ComputerName, 1024);
QXF_AT(CFutureReqUserLoginField, SoftwareName, 1280);
QXF_AT(CFutureReqUserLoginField, SoftwareVersion, 1536);
QXF_AT(CFutureReqUserLoginField, AuthorCode, 1792);
QXF_AT(CFutureReqUserLoginField, ErrorDescription, 2048);

// Logout request.
struct CFutureReqUserLogoutField {
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqUserLogoutField) == 768, "CFutureReqUserLogoutField size");
QXF_AT(CFutureReqUserLogoutField, UserId, 0);
QXF_AT(CFutureReqUserLogoutField, AccountNo, 256);
QXF_AT(CFutureReqUserLogoutField, ErrorDescription, 512);

// Safe-verification request (SetVerifyQA layout plus MacAddress).
struct CFutureReqSafeVerifyField {
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType Type;
    TQXStringType Question;
    TQXStringType Answer;
    TQXStringType MobileNumber;
    TQXStringType VerifyCode;
    TQXStringType SaveMac;
    TQXStringType MacAddress;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqSafeVerifyField) == 2560, "CFutureReqSafeVerifyField size");
QXF_AT(CFutureReqSafeVerifyField, UserId, 0);
QXF_AT(CFutureReqSafeVerifyField, UserPwd, 256);
QXF_AT(CFutureReqSafeVerifyField, Type, 512);
QXF_AT(CFutureReqSafeVerifyField, Question, 768);
QXF_AT(CFutureReqSafeVerifyField, Answer, 1024);
QXF_AT(CFutureReqSafeVerifyField, MobileNumber, 1280);
QXF_AT(CFutureReqSafeVerifyField, VerifyCode, 1536);
QXF_AT(CFutureReqSafeVerifyField, SaveMac, 1792);
QXF_AT(CFutureReqSafeVerifyField, MacAddress, 2048);
QXF_AT(CFutureReqSafeVerifyField, ErrorDescription, 2304);

// Verification-code request (SetVerifyQA layout without SaveMac).
struct CFutureReqVerifyCodeField {
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType Type;
    TQXStringType Question;
    TQXStringType Answer;
    TQXStringType MobileNumber;
    TQXStringType VerifyCode;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqVerifyCodeField) == 2048, "CFutureReqVerifyCodeField size");
QXF_AT(CFutureReqVerifyCodeField, UserId, 0);
QXF_AT(CFutureReqVerifyCodeField, UserPwd, 256);
QXF_AT(CFutureReqVerifyCodeField, Type, 512);
QXF_AT(CFutureReqVerifyCodeField, Question, 768);
QXF_AT(CFutureReqVerifyCodeField, Answer, 1024);
QXF_AT(CFutureReqVerifyCodeField, MobileNumber, 1280);
QXF_AT(CFutureReqVerifyCodeField, VerifyCode, 1536);
QXF_AT(CFutureReqVerifyCodeField, ErrorDescription, 1792);

// Request that sets the security question and answer.
struct CFutureReqSetVerifyQAField {
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType Type;
    TQXStringType Question;
    TQXStringType Answer;
    TQXStringType MobileNumber;
    TQXStringType VerifyCode;
    TQXStringType SaveMac;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqSetVerifyQAField) == 2304, "CFutureReqSetVerifyQAField size");
QXF_AT(CFutureReqSetVerifyQAField, UserId, 0);
QXF_AT(CFutureReqSetVerifyQAField, UserPwd, 256);
QXF_AT(CFutureReqSetVerifyQAField, Type, 512);
QXF_AT(CFutureReqSetVerifyQAField, Question, 768);
QXF_AT(CFutureReqSetVerifyQAField, Answer, 1024);
QXF_AT(CFutureReqSetVerifyQAField, MobileNumber, 1280);
QXF_AT(CFutureReqSetVerifyQAField, VerifyCode, 1536);
QXF_AT(CFutureReqSetVerifyQAField, SaveMac, 1792);
QXF_AT(CFutureReqSetVerifyQAField, ErrorDescription, 2048);

// Password change request.
struct CFutureReqPasswordUpdateField {
    TQXStringType UserId;
    TQXStringType OldPassword;
    TQXStringType NewPassword;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqPasswordUpdateField) == 1024, "CFutureReqPasswordUpdateField size");
QXF_AT(CFutureReqPasswordUpdateField, UserId, 0);
QXF_AT(CFutureReqPasswordUpdateField, OldPassword, 256);
QXF_AT(CFutureReqPasswordUpdateField, NewPassword, 512);
QXF_AT(CFutureReqPasswordUpdateField, ErrorDescription, 768);

// Security-question fetch.
struct CFutureReqGetQuestionField {
    TQXIntType    Unused;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureReqGetQuestionField) == 260, "CFutureReqGetQuestionField size");
QXF_AT(CFutureReqGetQuestionField, Unused, 0);
QXF_AT(CFutureReqGetQuestionField, ErrorDescription, 4);

// ---- Account, question and password answers ----------------------------------

// The user's account and its permissions; flags and ports are text too.
struct CFutureRspAccountField {
    TQXStringType UserId;
    TQXStringType UserName;
    TQXStringType UserType;
    TQXStringType LoginPwd;
    TQXStringType AccountNo;
    TQXStringType TradePwd;
    TQXStringType IsSimulation;
    TQXStringType FrontendIp;
    TQXStringType FrontendPort;
    TQXStringType CurrencyNo;
    TQXStringType UserState;
    TQXStringType SelAll;
    TQXStringType Strategy;
    TQXStringType Inner;
    TQXStringType YingSun;
    TQXStringType ChaoDan;
    TQXStringType Option;
    TQXStringType CmeMarket;
    TQXStringType CmeCOMEXMarket;
    TQXStringType CmeNYMEXMarket;
    TQXStringType CmeCBTMarket;
    TQXStringType IceUSMarket;
    TQXStringType IceECMarket;
    TQXStringType IceEFMarket;
    TQXStringType CanTradeStockHK;
    TQXStringType CanTradeStockAM;
    TQXStringType MultiLogin;
    TQXStringType SellStockHK;
    TQXStringType SellStockAM;
    TQXStringType CanTradeStockKRX;
    TQXStringType HkexMarket;
    TQXStringType IdNumber;
    TQXStringType HkexMarketFee;
    TQXStringType IsProfessional;
    TQXStringType IsOverSea;
    TQXStringType IsFirstLogin;
    TQXStringType UserMobile;
    TQXStringType HasSetQA;
    TQXStringType CanTradeStockSGXQ;
    TQXStringType ExistMac;
    TQXStringType RatioINE;
    TQXStringType EurexMarket;
    TQXStringType HkexIsOverMaxTerminal;
    TQXStringType HkexOverMoney;
    TQXStringType CanTradeStockAU;
    TQXStringType NyFlag;
};
static_assert(sizeof(CFutureRspAccountField) == 11776, "CFutureRspAccountField size");
QXF_AT(CFutureRspAccountField, UserId, 0);
QXF_AT(CFutureRspAccountField, UserName, 256);
QXF_AT(CFutureRspAccountField, UserType, 512);
QXF_AT(CFutureRspAccountField, LoginPwd, 768);
QXF_AT(CFutureRspAccountField, AccountNo, 1024);
QXF_AT(CFutureRspAccountField, TradePwd, 1280);
QXF_AT(CFutureRspAccountField, IsSimulation, 1536);
QXF_AT(CFutureRspAccountField, FrontendIp, 1792);
QXF_AT(CFutureRspAccountField, FrontendPort, 2048);
QXF_AT(CFutureRspAccountField, CurrencyNo, 2304);
QXF_AT(CFutureRspAccountField, UserState, 2560);
QXF_AT(CFutureRspAccountField, SelAll, 2816);
QXF_AT(CFutureRspAccountField, Strategy, 3072);
QXF_AT(CFutureRspAccountField, Inner, 3328);
QXF_AT(CFutureRspAccountField, YingSun, 3584);
QXF_AT(CFutureRspAccountField, ChaoDan, 3840);
QXF_AT(CFutureRspAccountField, Option, 4096);
QXF_AT(CFutureRspAccountField, CmeMarket, 4352);
QXF_AT(CFutureRspAccountField, CmeCOMEXMarket, 4608);
QXF_AT(CFutureRspAccountField, CmeNYMEXMarket, 4864);
QXF_AT(CFutureRspAccountField, CmeCBTMarket, 5120);
QXF_AT(CFutureRspAccountField, IceUSMarket, 5376);
QXF_AT(CFutureRspAccountField, IceECMarket, 5632);
QXF_AT(CFutureRspAccountField, IceEFMarket, 5888);
QXF_AT(CFutureRspAccountField, CanTradeStockHK, 6144);
QXF_AT(CFutureRspAccountField, CanTradeStockAM, 6400);
QXF_AT(CFutureRspAccountField, MultiLogin, 6656);
QXF_AT(CFutureRspAccountField, SellStockHK, 6912);
QXF_AT(CFutureRspAccountField, SellStockAM, 7168);
QXF_AT(CFutureRspAccountField, CanTradeStockKRX, 7424);
QXF_AT(CFutureRspAccountField, HkexMarket, 7680);
QXF_AT(CFutureRspAccountField, IdNumber, 7936);
QXF_AT(CFutureRspAccountField, HkexMarketFee, 8192);
QXF_AT(CFutureRspAccountField, IsProfessional, 8448);
QXF_AT(CFutureRspAccountField, IsOverSea, 8704);
QXF_AT(CFutureRspAccountField, IsFirstLogin, 8960);
QXF_AT(CFutureRspAccountField, UserMobile, 9216);
QXF_AT(CFutureRspAccountField, HasSetQA, 9472);
QXF_AT(CFutureRspAccountField, CanTradeStockSGXQ, 9728);
QXF_AT(CFutureRspAccountField, ExistMac, 9984);
QXF_AT(CFutureRspAccountField, RatioINE, 10240);
QXF_AT(CFutureRspAccountField, EurexMarket, 10496);
QXF_AT(CFutureRspAccountField, HkexIsOverMaxTerminal, 10752);
QXF_AT(CFutureRspAccountField, HkexOverMoney, 11008);
QXF_AT(CFutureRspAccountField, CanTradeStockAU, 11264);
QXF_AT(CFutureRspAccountField, NyFlag, 11520);

// One security question.
struct CFutureRspQuestionField {
    TQXStringType QuestionType;
    TQXStringType QuestionId;
    TQXStringType QuestionCN;
    TQXStringType QuestionEN;
};
static_assert(sizeof(CFutureRspQuestionField) == 1024, "CFutureRspQuestionField size");
QXF_AT(CFutureRspQuestionField, QuestionType, 0);
QXF_AT(CFutureRspQuestionField, QuestionId, 256);
QXF_AT(CFutureRspQuestionField, QuestionCN, 512);
QXF_AT(CFutureRspQuestionField, QuestionEN, 768);

// Answer to a password change.
struct CFutureRspPasswordUpdateField {
    TQXStringType UserId;
    TQXStringType OldPassword;
    TQXStringType NewPassword;
};
static_assert(sizeof(CFutureRspPasswordUpdateField) == 768, "CFutureRspPasswordUpdateField size");
QXF_AT(CFutureRspPasswordUpdateField, UserId, 0);
QXF_AT(CFutureRspPasswordUpdateField, OldPassword, 256);
QXF_AT(CFutureRspPasswordUpdateField, NewPassword, 512);

// ---- Order requests ----------------------------------------------------------

// New order. After IsProgram the fields leave the 256-byte grid.
struct CFutureReqOrderInsertField {
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType LocalNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OpenCloseFlag;
    TQXStringType OrderQty;
    TQXStringType OrderPrice;
    TQXStringType OrderType;
    TQXStringType TriggerPrice;
    TQXStringType TIF;
    TQXStringType StrategyId;
    TQXStringType MaxShow;
    TQXStringType MinQty;
    TQXStringType Tag50;
    TQXStringType ErrorDescription;
    TQXIntType    IsProgram;
    TQXStringType OrgOrderLocationID;
    TQXCharType   ContractCategory;
};
static_assert(sizeof(CFutureReqOrderInsertField) == 4616, "CFutureReqOrderInsertField size");
QXF_AT(CFutureReqOrderInsertField, UserId, 0);
QXF_AT(CFutureReqOrderInsertField, AccountNo, 256);
QXF_AT(CFutureReqOrderInsertField, LocalNo, 512);
QXF_AT(CFutureReqOrderInsertField, ExchangeCode, 768);
QXF_AT(CFutureReqOrderInsertField, ContractCode, 1024);
QXF_AT(CFutureReqOrderInsertField, BidAskFlag, 1280);
QXF_AT(CFutureReqOrderInsertField, OpenCloseFlag, 1536);
QXF_AT(CFutureReqOrderInsertField, OrderQty, 1792);
QXF_AT(CFutureReqOrderInsertField, OrderPrice, 2048);
QXF_AT(CFutureReqOrderInsertField, OrderType, 2304);
QXF_AT(CFutureReqOrderInsertField, TriggerPrice, 2560);
QXF_AT(CFutureReqOrderInsertField, TIF, 2816);
QXF_AT(CFutureReqOrderInsertField, StrategyId, 3072);
QXF_AT(CFutureReqOrderInsertField, MaxShow, 3328);
QXF_AT(CFutureReqOrderInsertField, MinQty, 3584);
QXF_AT(CFutureReqOrderInsertField, Tag50, 3840);
QXF_AT(CFutureReqOrderInsertField, ErrorDescription, 4096);
QXF_AT(CFutureReqOrderInsertField, IsProgram, 4352);
QXF_AT(CFutureReqOrderInsertField, OrgOrderLocationID, 4356);
QXF_AT(CFutureReqOrderInsertField, ContractCategory, 4612);

// Order modification; starts with SystemNo, unlike insert and cancel.
struct CFutureReqOrderModifyField {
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
    TQXStringType ModifyQty;
    TQXStringType ModifyPrice;
    TQXStringType OrderType;
    TQXStringType TriggerPrice;
    TQXStringType ModifyTriggerPrice;
    TQXStringType TIF;
    TQXStringType Tag50;
    TQXStringType ErrorDescription;
    TQXStringType OrgOrderLocationID;
};
static_assert(sizeof(CFutureReqOrderModifyField) == 4864, "CFutureReqOrderModifyField size");
QXF_AT(CFutureReqOrderModifyField, SystemNo, 0);
QXF_AT(CFutureReqOrderModifyField, UserId, 256);
QXF_AT(CFutureReqOrderModifyField, LocalNo, 512);
QXF_AT(CFutureReqOrderModifyField, AccountNo, 768);
QXF_AT(CFutureReqOrderModifyField, OrderNo, 1024);
QXF_AT(CFutureReqOrderModifyField, ExchangeCode, 1280);
QXF_AT(CFutureReqOrderModifyField, ContractCode, 1536);
QXF_AT(CFutureReqOrderModifyField, BidAskFlag, 1792);
QXF_AT(CFutureReqOrderModifyField, OrderQty, 2048);
QXF_AT(CFutureReqOrderModifyField, OrderPrice, 2304);
QXF_AT(CFutureReqOrderModifyField, ModifyQty, 2560);
QXF_AT(CFutureReqOrderModifyField, ModifyPrice, 2816);
QXF_AT(CFutureReqOrderModifyField, OrderType, 3072);
QXF_AT(CFutureReqOrderModifyField, TriggerPrice, 3328);
QXF_AT(CFutureReqOrderModifyField, ModifyTriggerPrice, 3584);
QXF_AT(CFutureReqOrderModifyField, TIF, 3840);
QXF_AT(CFutureReqOrderModifyField, Tag50, 4096);
QXF_AT(CFutureReqOrderModifyField, ErrorDescription, 4352);
QXF_AT(CFutureReqOrderModifyField, OrgOrderLocationID, 4608);

// Order cancel; all members are char-sized, so no tail padding (3585 bytes).
struct CFutureReqOrderCancelField {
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
    TQXStringType Tag50;
    TQXStringType ErrorDescription;
    TQXStringType OrgOrderLocationID;
    TQXCharType   ContractCategory;
};
static_assert(sizeof(CFutureReqOrderCancelField) == 3585, "CFutureReqOrderCancelField size");
QXF_AT(CFutureReqOrderCancelField, UserId, 0);
QXF_AT(CFutureReqOrderCancelField, LocalNo, 256);
QXF_AT(CFutureReqOrderCancelField, AccountNo, 512);
QXF_AT(CFutureReqOrderCancelField, SystemNo, 768);
QXF_AT(CFutureReqOrderCancelField, OrderNo, 1024);
QXF_AT(CFutureReqOrderCancelField, ExchangeCode, 1280);
QXF_AT(CFutureReqOrderCancelField, ContractCode, 1536);
QXF_AT(CFutureReqOrderCancelField, BidAskFlag, 1792);
QXF_AT(CFutureReqOrderCancelField, OrderQty, 2048);
QXF_AT(CFutureReqOrderCancelField, OrderPrice, 2304);
QXF_AT(CFutureReqOrderCancelField, OrderType, 2560);
QXF_AT(CFutureReqOrderCancelField, Tag50, 2816);
QXF_AT(CFutureReqOrderCancelField, ErrorDescription, 3072);
QXF_AT(CFutureReqOrderCancelField, OrgOrderLocationID, 3328);
QXF_AT(CFutureReqOrderCancelField, ContractCategory, 3584);

// ---- Order answers -----------------------------------------------------------

// Answer to an order insert; the modify answer uses the same record.
struct CFutureRspOrderInsertField {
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
    TQXStringType ErrorCode;
    TQXStringType OrderState;
    TQXStringType TriggerPrice;
    TQXStringType TIF;
    TQXStringType OpenCloseFlag;
    TQXStringType StrategyId;
    TQXStringType MaxShow;
    TQXStringType MinQty;
    TQXStringType ExchangeTime;
    TQXStringType OrdSourceType;
    TQXStringType Tag50;
};
typedef CFutureRspOrderInsertField CFutureRspOrderModifyField;
static_assert(sizeof(CFutureRspOrderInsertField) == 6144, "CFutureRspOrderInsertField size");
QXF_AT(CFutureRspOrderInsertField, UserId, 0);
QXF_AT(CFutureRspOrderInsertField, AccountNo, 256);
QXF_AT(CFutureRspOrderInsertField, SystemNo, 512);
QXF_AT(CFutureRspOrderInsertField, LocalNo, 768);
QXF_AT(CFutureRspOrderInsertField, OrderNo, 1024);
QXF_AT(CFutureRspOrderInsertField, ExchangeCode, 1280);
QXF_AT(CFutureRspOrderInsertField, ContractCode, 1536);
QXF_AT(CFutureRspOrderInsertField, BidAskFlag, 1792);
QXF_AT(CFutureRspOrderInsertField, OrderQty, 2048);
QXF_AT(CFutureRspOrderInsertField, OrderPrice, 2304);
QXF_AT(CFutureRspOrderInsertField, OrderType, 2560);
QXF_AT(CFutureRspOrderInsertField, OrderDate, 2816);
QXF_AT(CFutureRspOrderInsertField, OrderTime, 3072);
QXF_AT(CFutureRspOrderInsertField, ErrorCode, 3328);
QXF_AT(CFutureRspOrderInsertField, OrderState, 3584);
QXF_AT(CFutureRspOrderInsertField, TriggerPrice, 3840);
QXF_AT(CFutureRspOrderInsertField, TIF, 4096);
QXF_AT(CFutureRspOrderInsertField, OpenCloseFlag, 4352);
QXF_AT(CFutureRspOrderInsertField, StrategyId, 4608);
QXF_AT(CFutureRspOrderInsertField, MaxShow, 4864);
QXF_AT(CFutureRspOrderInsertField, MinQty, 5120);
QXF_AT(CFutureRspOrderInsertField, ExchangeTime, 5376);
QXF_AT(CFutureRspOrderInsertField, OrdSourceType, 5632);
QXF_AT(CFutureRspOrderInsertField, Tag50, 5888);

// Answer to an order cancel.
struct CFutureRspOrderCancelField {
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
    TQXStringType OrdSourceType;
    TQXStringType Tag50;
};
static_assert(sizeof(CFutureRspOrderCancelField) == 4864, "CFutureRspOrderCancelField size");
QXF_AT(CFutureRspOrderCancelField, UserId, 0);
QXF_AT(CFutureRspOrderCancelField, AccountNo, 256);
QXF_AT(CFutureRspOrderCancelField, SystemNo, 512);
QXF_AT(CFutureRspOrderCancelField, LocalNo, 768);
QXF_AT(CFutureRspOrderCancelField, OrderNo, 1024);
QXF_AT(CFutureRspOrderCancelField, CancelNo, 1280);
QXF_AT(CFutureRspOrderCancelField, ExchangeCode, 1536);
QXF_AT(CFutureRspOrderCancelField, ContractCode, 1792);
QXF_AT(CFutureRspOrderCancelField, BidAskFlag, 2048);
QXF_AT(CFutureRspOrderCancelField, OrderQty, 2304);
QXF_AT(CFutureRspOrderCancelField, OrderPrice, 2560);
QXF_AT(CFutureRspOrderCancelField, FilledQty, 2816);
QXF_AT(CFutureRspOrderCancelField, CancelledQty, 3072);
QXF_AT(CFutureRspOrderCancelField, OrderType, 3328);
QXF_AT(CFutureRspOrderCancelField, CancelledDate, 3584);
QXF_AT(CFutureRspOrderCancelField, CancelledTime, 3840);
QXF_AT(CFutureRspOrderCancelField, ErrorCode, 4096);
QXF_AT(CFutureRspOrderCancelField, OrdSourceType, 4352);
QXF_AT(CFutureRspOrderCancelField, Tag50, 4608);

// ---- Trade, order, capital and position pushes -------------------------------

// One fill: trade push and trade query answer. Commsion is the library's spelling.
struct CFutureRspTradeField {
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
    TQXStringType ErrorDescription;
};
typedef CFutureRspTradeField CFutureRtnTradeField;
static_assert(sizeof(CFutureRspTradeField) == 5632, "CFutureRspTradeField size");
QXF_AT(CFutureRspTradeField, UserId, 0);
QXF_AT(CFutureRspTradeField, AccountNo, 256);
QXF_AT(CFutureRspTradeField, FilledNo, 512);
QXF_AT(CFutureRspTradeField, OrderNo, 768);
QXF_AT(CFutureRspTradeField, SystemNo, 1024);
QXF_AT(CFutureRspTradeField, LocalNo, 1280);
QXF_AT(CFutureRspTradeField, ExchangeCode, 1536);
QXF_AT(CFutureRspTradeField, TreatyCode, 1792);
QXF_AT(CFutureRspTradeField, BuySale, 2048);
QXF_AT(CFutureRspTradeField, FilledNumber, 2304);
QXF_AT(CFutureRspTradeField, FilledPrice, 2560);
QXF_AT(CFutureRspTradeField, FilledDate, 2816);
QXF_AT(CFutureRspTradeField, FilledTime, 3072);
QXF_AT(CFutureRspTradeField, Commsion, 3328);
QXF_AT(CFutureRspTradeField, OrderNumber, 3584);
QXF_AT(CFutureRspTradeField, OrderPrice, 3840);
QXF_AT(CFutureRspTradeField, DeliveryDate, 4096);
QXF_AT(CFutureRspTradeField, FilledType, 4352);
QXF_AT(CFutureRspTradeField, OrderType, 4608);
QXF_AT(CFutureRspTradeField, ValidDate, 4864);
QXF_AT(CFutureRspTradeField, AddReduce, 5120);
QXF_AT(CFutureRspTradeField, ErrorDescription, 5376);

// Order state and per-contract position: order and position pushes, total-position answer.
struct CFutureRtnOrderField {
    TQXStringType LocalNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType OrderNo;
    TQXIntType    OrderQty;
    TQXIntType    FilledQty;
    TQXPriceType  FilledAvgPrice;
    TQXIntType    LongPositionQty;
    TQXPriceType  LongPosAveragePrx;
    TQXPriceType  CNLongPosAveragePrx;
    TQXIntType    ShortPositionQty;
    TQXPriceType  ShortPosAveragePrx;
    TQXPriceType  CNShortPosAveragePrx;
    TQXStringType IsCanceled;
    TQXPriceType  FilledTotalFee;
    TQXIntType    SequenceNo;
    TQXStringType AccountNo;
    TQXStringType PositionType;
    TQXPriceType  LongPosMargin;
    TQXPriceType  ShortPosMargin;
    TQXPriceType  CurrPrice;
    TQXPriceType  ProfitLoss;
};
typedef CFutureRtnOrderField CFutureRtnPositionField;
typedef CFutureRtnOrderField CFutureRspTotalPositionField;
static_assert(sizeof(CFutureRtnOrderField) == 1904, "CFutureRtnOrderField size");
QXF_AT(CFutureRtnOrderField, LocalNo, 0);
QXF_AT(CFutureRtnOrderField, ExchangeCode, 256);
QXF_AT(CFutureRtnOrderField, ContractCode, 512);
QXF_AT(CFutureRtnOrderField, OrderNo, 768);
QXF_AT(CFutureRtnOrderField, OrderQty, 1024);
QXF_AT(CFutureRtnOrderField, FilledQty, 1028);
QXF_AT(CFutureRtnOrderField, FilledAvgPrice, 1032);
QXF_AT(CFutureRtnOrderField, LongPositionQty, 1040);
QXF_AT(CFutureRtnOrderField, LongPosAveragePrx, 1048);
QXF_AT(CFutureRtnOrderField, CNLongPosAveragePrx, 1056);
QXF_AT(CFutureRtnOrderField, ShortPositionQty, 1064);
QXF_AT(CFutureRtnOrderField, ShortPosAveragePrx, 1072);
QXF_AT(CFutureRtnOrderField, CNShortPosAveragePrx, 1080);
QXF_AT(CFutureRtnOrderField, IsCanceled, 1088);
QXF_AT(CFutureRtnOrderField, FilledTotalFee, 1344);
QXF_AT(CFutureRtnOrderField, SequenceNo, 1352);
QXF_AT(CFutureRtnOrderField, AccountNo, 1356);
QXF_AT(CFutureRtnOrderField, PositionType, 1612);
QXF_AT(CFutureRtnOrderField, LongPosMargin, 1872);
QXF_AT(CFutureRtnOrderField, ShortPosMargin, 1880);
QXF_AT(CFutureRtnOrderField, CurrPrice, 1888);
QXF_AT(CFutureRtnOrderField, ProfitLoss, 1896);

// Capital push.
struct CFutureRtnCapitalField {
    TQXStringType ClientNo;
    TQXStringType AccountNo;
    TQXStringType CurrencyNo;
    TQXPriceType  Available;
    TQXPriceType  YAvailable;
    TQXPriceType  CanCashOut;
    TQXPriceType  Money;
    TQXPriceType  ExpiredProfit;
    TQXPriceType  FrozenDeposit;
    TQXPriceType  Fee;
    TQXPriceType  Deposit;
    TQXPriceType  KeepDeposit;
    TQXIntType    Status;
    TQXPriceType  InMoney;
    TQXPriceType  OutMoney;
    TQXPriceType  UnexpiredProfit;
    TQXPriceType  TodayTotal;
    TQXPriceType  UnaccountProfit;
    TQXPriceType  Royalty;
    TQXStringType ExchangeNo;
    TQXStringType TreatyCode;
    TQXStringType OrderNo;
    TQXIntType    OrderNumber;
    TQXIntType    FilledNumber;
    TQXPriceType  FilledAdvPrice;
    TQXIntType    BuyHoldNumber;
    TQXPriceType  BuyHoldOpenPrice;
    TQXPriceType  BuyHoldPrice;
    TQXIntType    SaleHoldNumber;
    TQXPriceType  SaleHoldOpenPrice;
    TQXPriceType  SaleHoldPrice;
    TQXStringType IsCanceled;
    TQXPriceType  FilledTotalFee;
    TQXPriceType  Credit;
    TQXPriceType  MarginLimit;
    TQXPriceType  BorrowValue;
    TQXPriceType  MortgageMoney;
    TQXPriceType  T1;
    TQXPriceType  T2;
    TQXPriceType  T3;
    TQXPriceType  TN;
    TQXPriceType  TradeLimit;
    TQXPriceType  FCrossMax;
    TQXPriceType  SellFreezenMoney;
    TQXPriceType  SellInterest;
    TQXPriceType  SellNeedAddMargin;
};
static_assert(sizeof(CFutureRtnCapitalField) == 2096, "CFutureRtnCapitalField size");
QXF_AT(CFutureRtnCapitalField, ClientNo, 0);
QXF_AT(CFutureRtnCapitalField, AccountNo, 256);
QXF_AT(CFutureRtnCapitalField, CurrencyNo, 512);
QXF_AT(CFutureRtnCapitalField, Available, 768);
QXF_AT(CFutureRtnCapitalField, YAvailable, 776);
QXF_AT(CFutureRtnCapitalField, CanCashOut, 784);
QXF_AT(CFutureRtnCapitalField, Money, 792);
QXF_AT(CFutureRtnCapitalField, ExpiredProfit, 800);
QXF_AT(CFutureRtnCapitalField, FrozenDeposit, 808);
QXF_AT(CFutureRtnCapitalField, Fee, 816);
QXF_AT(CFutureRtnCapitalField, Deposit, 824);
QXF_AT(CFutureRtnCapitalField, KeepDeposit, 832);
QXF_AT(CFutureRtnCapitalField, Status, 840);
QXF_AT(CFutureRtnCapitalField, InMoney, 848);
QXF_AT(CFutureRtnCapitalField, OutMoney, 856);
QXF_AT(CFutureRtnCapitalField, UnexpiredProfit, 864);
QXF_AT(CFutureRtnCapitalField, TodayTotal, 872);
QXF_AT(CFutureRtnCapitalField, UnaccountProfit, 880);
QXF_AT(CFutureRtnCapitalField, Royalty, 888);
QXF_AT(CFutureRtnCapitalField, ExchangeNo, 896);
QXF_AT(CFutureRtnCapitalField, TreatyCode, 1152);
QXF_AT(CFutureRtnCapitalField, OrderNo, 1408);
QXF_AT(CFutureRtnCapitalField, OrderNumber, 1664);
QXF_AT(CFutureRtnCapitalField, FilledNumber, 1668);
QXF_AT(CFutureRtnCapitalField, FilledAdvPrice, 1672);
QXF_AT(CFutureRtnCapitalField, BuyHoldNumber, 1680);
QXF_AT(CFutureRtnCapitalField, BuyHoldOpenPrice, 1688);
QXF_AT(CFutureRtnCapitalField, BuyHoldPrice, 1696);
QXF_AT(CFutureRtnCapitalField, SaleHoldNumber, 1704);
QXF_AT(CFutureRtnCapitalField, SaleHoldOpenPrice, 1712);
QXF_AT(CFutureRtnCapitalField, SaleHoldPrice, 1720);
QXF_AT(CFutureRtnCapitalField, IsCanceled, 1728);
QXF_AT(CFutureRtnCapitalField, FilledTotalFee, 1984);
QXF_AT(CFutureRtnCapitalField, Credit, 1992);
QXF_AT(CFutureRtnCapitalField, MarginLimit, 2000);
QXF_AT(CFutureRtnCapitalField, BorrowValue, 2008);
QXF_AT(CFutureRtnCapitalField, MortgageMoney, 2016);
QXF_AT(CFutureRtnCapitalField, T1, 2024);
QXF_AT(CFutureRtnCapitalField, T2, 2032);
QXF_AT(CFutureRtnCapitalField, T3, 2040);
QXF_AT(CFutureRtnCapitalField, TN, 2048);
QXF_AT(CFutureRtnCapitalField, TradeLimit, 2056);
QXF_AT(CFutureRtnCapitalField, FCrossMax, 2064);
QXF_AT(CFutureRtnCapitalField, SellFreezenMoney, 2072);
QXF_AT(CFutureRtnCapitalField, SellInterest, 2080);
QXF_AT(CFutureRtnCapitalField, SellNeedAddMargin, 2088);

// ---- Query requests ----------------------------------------------------------

// Order query; ends right after FilterFlag (1537 bytes).
struct CFutureQryOrderField {
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType IsSimulation;
    TQXStringType OrderNo;
    TQXStringType OrderDateTime;
    TQXStringType ErrorDescription;
    TQXCharType   FilterFlag;
};
static_assert(sizeof(CFutureQryOrderField) == 1537, "CFutureQryOrderField size");
QXF_AT(CFutureQryOrderField, UserId, 0);
QXF_AT(CFutureQryOrderField, AccountNo, 256);
QXF_AT(CFutureQryOrderField, IsSimulation, 512);
QXF_AT(CFutureQryOrderField, OrderNo, 768);
QXF_AT(CFutureQryOrderField, OrderDateTime, 1024);
QXF_AT(CFutureQryOrderField, ErrorDescription, 1280);
QXF_AT(CFutureQryOrderField, FilterFlag, 1536);

// Trade query; the paging fields begin with a lower-case letter in the library.
struct CFutureQryTradeField {
    TQXStringType UserId;
    TQXStringType ErrorDescription;
    TQXStringType lastFilledNo;
    TQXStringType maxItemNumOnePage;
};
static_assert(sizeof(CFutureQryTradeField) == 1024, "CFutureQryTradeField size");
QXF_AT(CFutureQryTradeField, UserId, 0);
QXF_AT(CFutureQryTradeField, ErrorDescription, 256);
QXF_AT(CFutureQryTradeField, lastFilledNo, 512);
QXF_AT(CFutureQryTradeField, maxItemNumOnePage, 768);

// Capital query; the text field sits at the odd offset 1.
struct CFutureQryCapitalField {
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryCapitalField) == 257, "CFutureQryCapitalField size");
QXF_AT(CFutureQryCapitalField, Unused, 0);
QXF_AT(CFutureQryCapitalField, ErrorDescription, 1);

// Version query.
struct CFutureQryVersionField {
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryVersionField) == 768, "CFutureQryVersionField size");
QXF_AT(CFutureQryVersionField, UserId, 0);
QXF_AT(CFutureQryVersionField, UserPwd, 256);
QXF_AT(CFutureQryVersionField, ErrorDescription, 512);

// Currency query; same layout as the capital query but its own type.
struct CFutureQryCurrencyField {
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryCurrencyField) == 257, "CFutureQryCurrencyField size");
QXF_AT(CFutureQryCurrencyField, Unused, 0);
QXF_AT(CFutureQryCurrencyField, ErrorDescription, 1);

// Exchange query.
struct CFutureQryExchangeField {
    TQXStringType ProductGroupID;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryExchangeField) == 512, "CFutureQryExchangeField size");
QXF_AT(CFutureQryExchangeField, ProductGroupID, 0);
QXF_AT(CFutureQryExchangeField, ErrorDescription, 256);

// Position query.
struct CFutureQryPositionField {
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryPositionField) == 256, "CFutureQryPositionField size");
QXF_AT(CFutureQryPositionField, ErrorDescription, 0);

// Strategy query.
struct CFutureQryStrategyField {
    TQXStringType ExchangeNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryStrategyField) == 512, "CFutureQryStrategyField size");
QXF_AT(CFutureQryStrategyField, ExchangeNo, 0);
QXF_AT(CFutureQryStrategyField, ErrorDescription, 256);

// Commodity query.
struct CFutureQryCommodityField {
    TQXStringType UpdateDate;
    TQXStringType ExchangeNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryCommodityField) == 768, "CFutureQryCommodityField size");
QXF_AT(CFutureQryCommodityField, UpdateDate, 0);
QXF_AT(CFutureQryCommodityField, ExchangeNo, 256);
QXF_AT(CFutureQryCommodityField, ErrorDescription, 512);

// Instrument query; the text fields follow the int directly.
struct CFutureQryInstrumentField {
    TQXIntType    PageIndex;
    TQXStringType ExchangeNo;
    TQXStringType CommodityNo;
    TQXStringType CommodityType;
    TQXStringType ContractNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryInstrumentField) == 1284, "CFutureQryInstrumentField size");
QXF_AT(CFutureQryInstrumentField, PageIndex, 0);
QXF_AT(CFutureQryInstrumentField, ExchangeNo, 4);
QXF_AT(CFutureQryInstrumentField, CommodityNo, 260);
QXF_AT(CFutureQryInstrumentField, CommodityType, 516);
QXF_AT(CFutureQryInstrumentField, ContractNo, 772);
QXF_AT(CFutureQryInstrumentField, ErrorDescription, 1028);

// Exchange-time query; same layout as the capital query but its own type.
struct CFutureQryExchangeTimeField {
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryExchangeTimeField) == 257, "CFutureQryExchangeTimeField size");
QXF_AT(CFutureQryExchangeTimeField, Unused, 0);
QXF_AT(CFutureQryExchangeTimeField, ErrorDescription, 1);

// Commodity trading-time query.
struct CFutureQryCommodityTimeField {
    TQXStringType ExchangeNo;
    TQXStringType CommodityNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryCommodityTimeField) == 768, "CFutureQryCommodityTimeField size");
QXF_AT(CFutureQryCommodityTimeField, ExchangeNo, 0);
QXF_AT(CFutureQryCommodityTimeField, CommodityNo, 256);
QXF_AT(CFutureQryCommodityTimeField, ErrorDescription, 512);

// Total-position query.
struct CFutureQryTotalPositionField {
    TQXStringType AccountNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryTotalPositionField) == 512, "CFutureQryTotalPositionField size");
QXF_AT(CFutureQryTotalPositionField, AccountNo, 0);
QXF_AT(CFutureQryTotalPositionField, ErrorDescription, 256);

// Strategy-detail query; StartegyCommodityNo is the library's spelling.
struct CFutureQryStrategyDetailField {
    TQXStringType StartegyCommodityNo;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureQryStrategyDetailField) == 512, "CFutureQryStrategyDetailField size");
QXF_AT(CFutureQryStrategyDetailField, StartegyCommodityNo, 0);
QXF_AT(CFutureQryStrategyDetailField, ErrorDescription, 256);

// ---- Query answers -----------------------------------------------------------

// Order query answer; no ErrorDescription, ends with CancelTime.
struct CFutureRspOrderField {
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
    TQXStringType FilledQty;
    TQXStringType FilledPrice;
    TQXStringType OrderType;
    TQXStringType OrderDate;
    TQXStringType OrderTime;
    TQXStringType ErrorCode;
    TQXStringType OrderState;
    TQXStringType CancelUserId;
    TQXStringType TriggerPrice;
    TQXStringType TIF;
    TQXStringType OpenCloseFlag;
    TQXStringType StrategyId;
    TQXStringType MaxShow;
    TQXStringType MinQty;
    TQXStringType ExchangeTime;
    TQXStringType CancelTime;
};
static_assert(sizeof(CFutureRspOrderField) == 6656, "CFutureRspOrderField size");
QXF_AT(CFutureRspOrderField, UserId, 0);
QXF_AT(CFutureRspOrderField, AccountNo, 256);
QXF_AT(CFutureRspOrderField, SystemNo, 512);
QXF_AT(CFutureRspOrderField, LocalNo, 768);
QXF_AT(CFutureRspOrderField, OrderNo, 1024);
QXF_AT(CFutureRspOrderField, ExchangeCode, 1280);
QXF_AT(CFutureRspOrderField, ContractCode, 1536);
QXF_AT(CFutureRspOrderField, BidAskFlag, 1792);
QXF_AT(CFutureRspOrderField, OrderQty, 2048);
QXF_AT(CFutureRspOrderField, OrderPrice, 2304);
QXF_AT(CFutureRspOrderField, FilledQty, 2560);
QXF_AT(CFutureRspOrderField, FilledPrice, 2816);
QXF_AT(CFutureRspOrderField, OrderType, 3072);
QXF_AT(CFutureRspOrderField, OrderDate, 3328);
QXF_AT(CFutureRspOrderField, OrderTime, 3584);
QXF_AT(CFutureRspOrderField, ErrorCode, 3840);
QXF_AT(CFutureRspOrderField, OrderState, 4096);
QXF_AT(CFutureRspOrderField, CancelUserId, 4352);
QXF_AT(CFutureRspOrderField, TriggerPrice, 4608);
QXF_AT(CFutureRspOrderField, TIF, 4864);
QXF_AT(CFutureRspOrderField, OpenCloseFlag, 5120);
QXF_AT(CFutureRspOrderField, StrategyId, 5376);
QXF_AT(CFutureRspOrderField, MaxShow, 5632);
QXF_AT(CFutureRspOrderField, MinQty, 5888);
QXF_AT(CFutureRspOrderField, ExchangeTime, 6144);
QXF_AT(CFutureRspOrderField, CancelTime, 6400);

// Capital query answer; the amounts up to CurrencyNo are text.
struct CFutureRspCapitalField {
    TQXStringType UserId;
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
    TQXMoneyType  CurrencyRate;
    TQXMoneyType  LMEUnexpiredPL;
    TQXMoneyType  LMEUnaccountPL;
    TQXMoneyType  MaintenanceMargin;
    TQXMoneyType  Premium;
    TQXMoneyType  CreditAmount;
    TQXMoneyType  IntialFund;
    TQXStringType FundAccountNo;
    TQXMoneyType  TradeLimit;
    TQXMoneyType  CanCashOutMoneyAmount;
    TQXMoneyType  DepositInterest;
    TQXMoneyType  LoanInterest;
    TQXStringType ErrorDescription;
};
static_assert(sizeof(CFutureRspCapitalField) == 4184, "CFutureRspCapitalField size");
QXF_AT(CFutureRspCapitalField, UserId, 0);
QXF_AT(CFutureRspCapitalField, Deposit, 256);
QXF_AT(CFutureRspCapitalField, Withdraw, 512);
QXF_AT(CFutureRspCapitalField, TodayTradableFund, 768);
QXF_AT(CFutureRspCapitalField, TodayInitialBalance, 1024);
QXF_AT(CFutureRspCapitalField, TodayRealtimeBalance, 1280);
QXF_AT(CFutureRspCapitalField, FrozenFund, 1536);
QXF_AT(CFutureRspCapitalField, Commission, 1792);
QXF_AT(CFutureRspCapitalField, InitialMargin, 2048);
QXF_AT(CFutureRspCapitalField, YdTradableFund, 2304);
QXF_AT(CFutureRspCapitalField, YdInitialBalance, 2560);
QXF_AT(CFutureRspCapitalField, YdFinalBalance, 2816);
QXF_AT(CFutureRspCapitalField, ProfitLoss, 3072);
QXF_AT(CFutureRspCapitalField, CurrencyNo, 3328);
QXF_AT(CFutureRspCapitalField, CurrencyRate, 3584);
QXF_AT(CFutureRspCapitalField, LMEUnexpiredPL, 3592);
QXF_AT(CFutureRspCapitalField, LMEUnaccountPL, 3600);
QXF_AT(CFutureRspCapitalField, MaintenanceMargin, 3608);
QXF_AT(CFutureRspCapitalField, Premium, 3616);
QXF_AT(CFutureRspCapitalField, CreditAmount, 3624);
QXF_AT(CFutureRspCapitalField, IntialFund, 3632);
QXF_AT(CFutureRspCapitalField, FundAccountNo, 3640);
QXF_AT(CFutureRspCapitalField, TradeLimit, 3896);
QXF_AT(CFutureRspCapitalField, CanCashOutMoneyAmount, 3904);
QXF_AT(CFutureRspCapitalField, DepositInterest, 3912);
QXF_AT(CFutureRspCapitalField, LoanInterest, 3920);
QXF_AT(CFutureRspCapitalField, ErrorDescription, 3928);

// Version query answer.
struct CFutureRspVersionField {
    TQXStringType Version;
    TQXStringType MustUpdate;
    TQXStringType MustVersion;
    TQXStringType VersionContent_CN;
    TQXStringType VersionContent_US;
};
static_assert(sizeof(CFutureRspVersionField) == 1280, "CFutureRspVersionField size");
QXF_AT(CFutureRspVersionField, Version, 0);
QXF_AT(CFutureRspVersionField, MustUpdate, 256);
QXF_AT(CFutureRspVersionField, MustVersion, 512);
QXF_AT(CFutureRspVersionField, VersionContent_CN, 768);
QXF_AT(CFutureRspVersionField, VersionContent_US, 1024);

// Position query answer.
struct CFutureRspPositionField {
    TQXStringType MatchDate;
    TQXStringType MatchNo;
    TQXStringType ClientNo;
    TQXStringType ExchangeNo;
    TQXStringType CommodityNo;
    TQXStringType ContractNo;
    TQXStringType Direct;
    TQXVolumeType HoldVol;
    TQXPriceType  HoldPrice;
    TQXStringType CurrencyNo;
    TQXPriceType  ForciblyPrice;
    TQXStringType Account;
    TQXStringType HoldType;
    TQXStringType DeliveryDate;
    TQXStringType ExchangeName;
    TQXStringType CurrencyName;
    TQXStringType ContCode;
    TQXPriceType  HoldMargin;
};
static_assert(sizeof(CFutureRspPositionField) == 3616, "CFutureRspPositionField size");
QXF_AT(CFutureRspPositionField, MatchDate, 0);
QXF_AT(CFutureRspPositionField, MatchNo, 256);
QXF_AT(CFutureRspPositionField, ClientNo, 512);
QXF_AT(CFutureRspPositionField, ExchangeNo, 768);
QXF_AT(CFutureRspPositionField, CommodityNo, 1024);
QXF_AT(CFutureRspPositionField, ContractNo, 1280);
QXF_AT(CFutureRspPositionField, Direct, 1536);
QXF_AT(CFutureRspPositionField, HoldVol, 1792);
QXF_AT(CFutureRspPositionField, HoldPrice, 1800);
QXF_AT(CFutureRspPositionField, CurrencyNo, 1808);
QXF_AT(CFutureRspPositionField, ForciblyPrice, 2064);
QXF_AT(CFutureRspPositionField, Account, 2072);
QXF_AT(CFutureRspPositionField, HoldType, 2328);
QXF_AT(CFutureRspPositionField, DeliveryDate, 2584);
QXF_AT(CFutureRspPositionField, ExchangeName, 2840);
QXF_AT(CFutureRspPositionField, CurrencyName, 3096);
QXF_AT(CFutureRspPositionField, ContCode, 3352);
QXF_AT(CFutureRspPositionField, HoldMargin, 3608);

// Currency query answer.
struct CFutureRspCurrencyField {
    TQXStringType CurrencyNo;
    TQXIntType    IsBase;
    TQXDoubleType ChangeRate;
    TQXStringType CurrencyName;
    TQXStringType CurrencyNameEN;
};
static_assert(sizeof(CFutureRspCurrencyField) == 784, "CFutureRspCurrencyField size");
QXF_AT(CFutureRspCurrencyField, CurrencyNo, 0);
QXF_AT(CFutureRspCurrencyField, IsBase, 256);
QXF_AT(CFutureRspCurrencyField, ChangeRate, 264);
QXF_AT(CFutureRspCurrencyField, CurrencyName, 272);
QXF_AT(CFutureRspCurrencyField, CurrencyNameEN, 528);

// Exchange query answer.
struct CFutureRspExchangeField {
    TQXStringType ExchangeNo;
    TQXStringType ExchangeName;
    TQXStringType SettleType;
    TQXStringType NameEN;
};
static_assert(sizeof(CFutureRspExchangeField) == 1024, "CFutureRspExchangeField size");
QXF_AT(CFutureRspExchangeField, ExchangeNo, 0);
QXF_AT(CFutureRspExchangeField, ExchangeName, 256);
QXF_AT(CFutureRspExchangeField, SettleType, 512);
QXF_AT(CFutureRspExchangeField, NameEN, 768);

// Strategy query answer; byte for byte the instrument layout, doubles typed as prices.
struct CFutureRspStrategyField {
    TQXStringType CommodityCode;
    TQXStringType ExchangeNo;
    TQXStringType ContractNo;
    TQXStringType ContractFName;
    TQXStringType CommodityNo;
    TQXStringType CommodityFName;
    TQXStringType CommodityType;
    TQXStringType CommodityFCurrencyNo;
    TQXStringType CurrencyFName;
    TQXPriceType  ProductDot;
    TQXPriceType  UpperTick;
    TQXStringType ExchangeName;
    TQXPriceType  LastSettlePrice;
    TQXStringType TradeMonth;
    TQXIntType    DotNum;
    TQXIntType    LowerTick;
    TQXIntType    DotNumCarry;
    TQXPriceType  UpperTickCarry;
    TQXStringType FirstNoticeDay;
    TQXPriceType  FreezenPercent;
    TQXPriceType  FreezenMoney;
    TQXPriceType  FeeMoney;
    TQXPriceType  FeePercent;
    TQXPriceType  PriceStrike;
    TQXPriceType  ProductDotStrike;
    TQXPriceType  UpperTickStrike;
    TQXStringType LastTradeDay;
    TQXStringType LastUpdateDay;
    TQXPriceType  CriticalPrice;
    TQXPriceType  CriticalMinChangedPrice;
    TQXStringType ExchangeSub;
    TQXStringType OptionType;
    TQXStringType OptionMonth;
    TQXStringType OptionStrikePrice;
    TQXStringType OptionCommodityNo;
    TQXStringType OptionContractNo;
    TQXStringType ContractFNameEN;
    TQXStringType CommodityFNameEN;
    TQXStringType OptionStyle;
};
static_assert(sizeof(CFutureRspStrategyField) == 6008, "CFutureRspStrategyField size");
QXF_AT(CFutureRspStrategyField, CommodityCode, 0);
QXF_AT(CFutureRspStrategyField, ExchangeNo, 256);
QXF_AT(CFutureRspStrategyField, ContractNo, 512);
QXF_AT(CFutureRspStrategyField, ContractFName, 768);
QXF_AT(CFutureRspStrategyField, CommodityNo, 1024);
QXF_AT(CFutureRspStrategyField, CommodityFName, 1280);
QXF_AT(CFutureRspStrategyField, CommodityType, 1536);
QXF_AT(CFutureRspStrategyField, CommodityFCurrencyNo, 1792);
QXF_AT(CFutureRspStrategyField, CurrencyFName, 2048);
QXF_AT(CFutureRspStrategyField, ProductDot, 2304);
QXF_AT(CFutureRspStrategyField, UpperTick, 2312);
QXF_AT(CFutureRspStrategyField, ExchangeName, 2320);
QXF_AT(CFutureRspStrategyField, LastSettlePrice, 2576);
QXF_AT(CFutureRspStrategyField, TradeMonth, 2584);
QXF_AT(CFutureRspStrategyField, DotNum, 2840);
QXF_AT(CFutureRspStrategyField, LowerTick, 2844);
QXF_AT(CFutureRspStrategyField, DotNumCarry, 2848);
QXF_AT(CFutureRspStrategyField, UpperTickCarry, 2856);
QXF_AT(CFutureRspStrategyField, FirstNoticeDay, 2864);
QXF_AT(CFutureRspStrategyField, FreezenPercent, 3120);
QXF_AT(CFutureRspStrategyField, FreezenMoney, 3128);
QXF_AT(CFutureRspStrategyField, FeeMoney, 3136);
QXF_AT(CFutureRspStrategyField, FeePercent, 3144);
QXF_AT(CFutureRspStrategyField, PriceStrike, 3152);
QXF_AT(CFutureRspStrategyField, ProductDotStrike, 3160);
QXF_AT(CFutureRspStrategyField, UpperTickStrike, 3168);
QXF_AT(CFutureRspStrategyField, LastTradeDay, 3176);
QXF_AT(CFutureRspStrategyField, LastUpdateDay, 3432);
QXF_AT(CFutureRspStrategyField, CriticalPrice, 3688);
QXF_AT(CFutureRspStrategyField, CriticalMinChangedPrice, 3696);
QXF_AT(CFutureRspStrategyField, ExchangeSub, 3704);
QXF_AT(CFutureRspStrategyField, OptionType, 3960);
QXF_AT(CFutureRspStrategyField, OptionMonth, 4216);
QXF_AT(CFutureRspStrategyField, OptionStrikePrice, 4472);
QXF_AT(CFutureRspStrategyField, OptionCommodityNo, 4728);
QXF_AT(CFutureRspStrategyField, OptionContractNo, 4984);
QXF_AT(CFutureRspStrategyField, ContractFNameEN, 5240);
QXF_AT(CFutureRspStrategyField, CommodityFNameEN, 5496);
QXF_AT(CFutureRspStrategyField, OptionStyle, 5752);

// Commodity query answer.
struct CFutureRspCommodityField {
    TQXStringType CommodityNo;
    TQXStringType ExchangeNo;
    TQXStringType CommodityType;
    TQXStringType Name;
    TQXStringType Enabled;
    TQXStringType RegDate;
    TQXStringType CurrencyNo;
    TQXDoubleType ProductDot;
    TQXDoubleType LowerTick;
    TQXDoubleType UpperTick;
    TQXIntType    DotNum;
    TQXIntType    StrikeCommodityId;
    TQXStringType OptionStyle;
    TQXStringType ExchangeNo2;
    TQXStringType IsSFuture;
};
static_assert(sizeof(CFutureRspCommodityField) == 2592, "CFutureRspCommodityField size");
QXF_AT(CFutureRspCommodityField, CommodityNo, 0);
QXF_AT(CFutureRspCommodityField, ExchangeNo, 256);
QXF_AT(CFutureRspCommodityField, CommodityType, 512);
QXF_AT(CFutureRspCommodityField, Name, 768);
QXF_AT(CFutureRspCommodityField, Enabled, 1024);
QXF_AT(CFutureRspCommodityField, RegDate, 1280);
QXF_AT(CFutureRspCommodityField, CurrencyNo, 1536);
QXF_AT(CFutureRspCommodityField, ProductDot, 1792);
QXF_AT(CFutureRspCommodityField, LowerTick, 1800);
QXF_AT(CFutureRspCommodityField, UpperTick, 1808);
QXF_AT(CFutureRspCommodityField, DotNum, 1816);
QXF_AT(CFutureRspCommodityField, StrikeCommodityId, 1820);
QXF_AT(CFutureRspCommodityField, OptionStyle, 1824);
QXF_AT(CFutureRspCommodityField, ExchangeNo2, 2080);
QXF_AT(CFutureRspCommodityField, IsSFuture, 2336);

// Instrument query answer.
struct CFutureRspInstrumentField {
    TQXStringType CommodityCode;
    TQXStringType ExchangeNo;
    TQXStringType ContractNo;
    TQXStringType ContractFName;
    TQXStringType CommodityNo;
    TQXStringType CommodityFName;
    TQXStringType CommodityType;
    TQXStringType CommodityFCurrencyNo;
    TQXStringType CurrencyFName;
    TQXDoubleType ProductDot;
    TQXDoubleType UpperTick;
    TQXStringType ExchangeName;
    TQXDoubleType LastSettlePrice;
    TQXStringType TradeMonth;
    TQXIntType    DotNum;
    TQXIntType    LowerTick;
    TQXIntType    DotNumCarry;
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
    TQXStringType OptionStrikePrice;
    TQXStringType OptionCommodityNo;
    TQXStringType OptionContractNo;
    TQXStringType ContractFNameEN;
    TQXStringType CommodityFNameEN;
    TQXStringType OptionStyle;
};
static_assert(sizeof(CFutureRspInstrumentField) == 6008, "CFutureRspInstrumentField size");
QXF_AT(CFutureRspInstrumentField, CommodityCode, 0);
QXF_AT(CFutureRspInstrumentField, ExchangeNo, 256);
QXF_AT(CFutureRspInstrumentField, ContractNo, 512);
QXF_AT(CFutureRspInstrumentField, ContractFName, 768);
QXF_AT(CFutureRspInstrumentField, CommodityNo, 1024);
QXF_AT(CFutureRspInstrumentField, CommodityFName, 1280);
QXF_AT(CFutureRspInstrumentField, CommodityType, 1536);
QXF_AT(CFutureRspInstrumentField, CommodityFCurrencyNo, 1792);
QXF_AT(CFutureRspInstrumentField, CurrencyFName, 2048);
QXF_AT(CFutureRspInstrumentField, ProductDot, 2304);
QXF_AT(CFutureRspInstrumentField, UpperTick, 2312);
QXF_AT(CFutureRspInstrumentField, ExchangeName, 2320);
QXF_AT(CFutureRspInstrumentField, LastSettlePrice, 2576);
QXF_AT(CFutureRspInstrumentField, TradeMonth, 2584);
QXF_AT(CFutureRspInstrumentField, DotNum, 2840);
QXF_AT(CFutureRspInstrumentField, LowerTick, 2844);
QXF_AT(CFutureRspInstrumentField, DotNumCarry, 2848);
QXF_AT(CFutureRspInstrumentField, UpperTickCarry, 2856);
QXF_AT(CFutureRspInstrumentField, FirstNoticeDay, 2864);
QXF_AT(CFutureRspInstrumentField, FreezenPercent, 3120);
QXF_AT(CFutureRspInstrumentField, FreezenMoney, 3128);
QXF_AT(CFutureRspInstrumentField, FeeMoney, 3136);
QXF_AT(CFutureRspInstrumentField, FeePercent, 3144);
QXF_AT(CFutureRspInstrumentField, PriceStrike, 3152);
QXF_AT(CFutureRspInstrumentField, ProductDotStrike, 3160);
QXF_AT(CFutureRspInstrumentField, UpperTickStrike, 3168);
QXF_AT(CFutureRspInstrumentField, LastTradeDay, 3176);
QXF_AT(CFutureRspInstrumentField, LastUpdateDay, 3432);
QXF_AT(CFutureRspInstrumentField, CriticalPrice, 3688);
QXF_AT(CFutureRspInstrumentField, CriticalMinChangedPrice, 3696);
QXF_AT(CFutureRspInstrumentField, ExchangeSub, 3704);
QXF_AT(CFutureRspInstrumentField, OptionType, 3960);
QXF_AT(CFutureRspInstrumentField, OptionMonth, 4216);
QXF_AT(CFutureRspInstrumentField, OptionStrikePrice, 4472);
QXF_AT(CFutureRspInstrumentField, OptionCommodityNo, 4728);
QXF_AT(CFutureRspInstrumentField, OptionContractNo, 4984);
QXF_AT(CFutureRspInstrumentField, ContractFNameEN, 5240);
QXF_AT(CFutureRspInstrumentField, CommodityFNameEN, 5496);
QXF_AT(CFutureRspInstrumentField, OptionStyle, 5752);

// Exchange summer/winter time query answer.
struct CFutureRspExchangeTimeField {
    TQXStringType Year;
    TQXStringType SummerBegin;
    TQXStringType WinterBegin;
    TQXStringType ExchangeNo;
    TQXStringType Name;
};
static_assert(sizeof(CFutureRspExchangeTimeField) == 1280, "CFutureRspExchangeTimeField size");
QXF_AT(CFutureRspExchangeTimeField, Year, 0);
QXF_AT(CFutureRspExchangeTimeField, SummerBegin, 256);
QXF_AT(CFutureRspExchangeTimeField, WinterBegin, 512);
QXF_AT(CFutureRspExchangeTimeField, ExchangeNo, 768);
QXF_AT(CFutureRspExchangeTimeField, Name, 1024);

// Commodity trading-time query answer.
struct CFutureRspCommodityTimeField {
    TQXStringType CrossTrade;
    TQXStringType Stage;
    TQXStringType Summer;
    TQXStringType Opendate;
    TQXStringType Closingdate;
    TQXStringType CommodityNo;
    TQXStringType ComName;
    TQXStringType ExchangeNo;
    TQXStringType ExName;
};
static_assert(sizeof(CFutureRspCommodityTimeField) == 2304, "CFutureRspCommodityTimeField size");
QXF_AT(CFutureRspCommodityTimeField, CrossTrade, 0);
QXF_AT(CFutureRspCommodityTimeField, Stage, 256);
QXF_AT(CFutureRspCommodityTimeField, Summer, 512);
QXF_AT(CFutureRspCommodityTimeField, Opendate, 768);
QXF_AT(CFutureRspCommodityTimeField, Closingdate, 1024);
QXF_AT(CFutureRspCommodityTimeField, CommodityNo, 1280);
QXF_AT(CFutureRspCommodityTimeField, ComName, 1536);
QXF_AT(CFutureRspCommodityTimeField, ExchangeNo, 1792);
QXF_AT(CFutureRspCommodityTimeField, ExName, 2048);

// Strategy-detail query answer.
struct CFutureRspStrategyDetailField {
    TQXStringType StartegyCommodityNo;
    TQXStringType StartegyContractNo;
    TQXStringType Price;
    TQXIntType    LegNum;
    TQXStringType LastTradeDate;
    TQXIntType    SeqId;
    TQXStringType CommodityNo;
    TQXStringType ContractNo;
    TQXStringType Direct;
    TQXIntType    Quantity;
    TQXStringType Model;
    TQXStringType ModifyDate;
    TQXStringType OrderMethod;
    TQXPriceType  PriceTolerance;
    TQXPriceType  PriceParam;
    TQXIntType    SuportQuantity;
    TQXIntType    MinMove;
    TQXIntType    TimerOrder;
    TQXStringType TimerOrderBeyondNum;
    TQXIntType    TimerOrderPrice;
    TQXStringType TimerOrderPriceBeyondNum;
    TQXStringType TimerOrderPriceTriggerNum;
    TQXIntType    ZhiSunOrder;
    TQXStringType ZhiSunOrderBeyondNum;
    TQXIntType    TimerPingCang;
    TQXStringType TimerPingCangBeyondNum;
    TQXIntType    SafeDeep;
    TQXIntType    MainRange;
};
static_assert(sizeof(CFutureRspStrategyDetailField) == 3904, "CFutureRspStrategyDetailField size");
QXF_AT(CFutureRspStrategyDetailField, StartegyCommodityNo, 0);
QXF_AT(CFutureRspStrategyDetailField, StartegyContractNo, 256);
QXF_AT(CFutureRspStrategyDetailField, Price, 512);
QXF_AT(CFutureRspStrategyDetailField, LegNum, 768);
QXF_AT(CFutureRspStrategyDetailField, LastTradeDate, 772);
QXF_AT(CFutureRspStrategyDetailField, SeqId, 1028);
QXF_AT(CFutureRspStrategyDetailField, CommodityNo, 1032);
QXF_AT(CFutureRspStrategyDetailField, ContractNo, 1288);
QXF_AT(CFutureRspStrategyDetailField, Direct, 1544);
QXF_AT(CFutureRspStrategyDetailField, Quantity, 1800);
QXF_AT(CFutureRspStrategyDetailField, Model, 1804);
QXF_AT(CFutureRspStrategyDetailField, ModifyDate, 2060);
QXF_AT(CFutureRspStrategyDetailField, OrderMethod, 2316);
QXF_AT(CFutureRspStrategyDetailField, PriceTolerance, 2576);
QXF_AT(CFutureRspStrategyDetailField, PriceParam, 2584);
QXF_AT(CFutureRspStrategyDetailField, SuportQuantity, 2592);
QXF_AT(CFutureRspStrategyDetailField, MinMove, 2596);
QXF_AT(CFutureRspStrategyDetailField, TimerOrder, 2600);
QXF_AT(CFutureRspStrategyDetailField, TimerOrderBeyondNum, 2604);
QXF_AT(CFutureRspStrategyDetailField, TimerOrderPrice, 2860);
QXF_AT(CFutureRspStrategyDetailField, TimerOrderPriceBeyondNum, 2864);
QXF_AT(CFutureRspStrategyDetailField, TimerOrderPriceTriggerNum, 3120);
QXF_AT(CFutureRspStrategyDetailField, ZhiSunOrder, 3376);
QXF_AT(CFutureRspStrategyDetailField, ZhiSunOrderBeyondNum, 3380);
QXF_AT(CFutureRspStrategyDetailField, TimerPingCang, 3636);
QXF_AT(CFutureRspStrategyDetailField, TimerPingCangBeyondNum, 3640);
QXF_AT(CFutureRspStrategyDetailField, SafeDeep, 3896);
QXF_AT(CFutureRspStrategyDetailField, MainRange, 3900);

}  // namespace Quexlink

#undef QXF_AT

#endif  // QX_TD_QXFUTURESTRUCT_H
