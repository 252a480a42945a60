// Futures records of the trading library: plain structs whose layout the library fixes.
#ifndef QX_TD_QXFUTURESTRUCT_H
#define QX_TD_QXFUTURESTRUCT_H

#include "qx/layout_check.h"
#include "qx/td/QXDataType.h"

// The library reads and writes these records in place, so every field must sit
// exactly where the library expects it; the asserts below pin size and offsets.

namespace Quexlink {

// ---- Error record ------------------------------------------------------------

// Error record that comes with every response and push.
struct CFutureRspInfoField {
    // ErrorID is a 4-byte int at offset 0. ErrorMsg follows at 4 with no gap because the 256-byte
    // text type is byte-aligned; the capital query below places a text field at offset 1, which
    // shows this.
    TQXIntType    ErrorID;
    TQXStringType ErrorMsg;
};
// 260 is 4 bytes of ErrorID plus one 256-byte text slot. That total is already a multiple of the
// int's 4-byte alignment, so no tail padding is added. A different size here means a member was
// added or removed, or one of the QX types changed width.
QX_LAYOUT_SIZE(CFutureRspInfoField, 260);
QX_LAYOUT_AT(CFutureRspInfoField, ErrorID, 0);
QX_LAYOUT_AT(CFutureRspInfoField, ErrorMsg, 4);

// ---- Login, verification and password requests -------------------------------

// Login request.
struct CFutureReqUserLoginField {
    // There are nine text slots and nothing else, so each offset is its index times 256. For
    // example, AuthorCode, the eighth slot, sits at 7 × 256 = 1792. Swapping any two of these
    // fields keeps the size at 2304 but changes where the library reads them, and only the offset
    // checks detect that.
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType UserType;
    TQXStringType MacAddress;
    TQXStringType ComputerName;
    TQXStringType SoftwareName;
    TQXStringType SoftwareVersion;
    TQXStringType AuthorCode;
    // ErrorDescription is the last text slot here, as in many request records below. It still
    // counts toward the size: 9 × 256 = 2304.
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureReqUserLoginField, 2304);
QX_LAYOUT_AT(CFutureReqUserLoginField, UserId, 0);
QX_LAYOUT_AT(CFutureReqUserLoginField, UserPwd, 256);
QX_LAYOUT_AT(CFutureReqUserLoginField, UserType, 512);
QX_LAYOUT_AT(CFutureReqUserLoginField, MacAddress, 768);
QX_LAYOUT_AT(CFutureReqUserLoginField, ComputerName, 1024);
QX_LAYOUT_AT(CFutureReqUserLoginField, SoftwareName, 1280);
QX_LAYOUT_AT(CFutureReqUserLoginField, SoftwareVersion, 1536);
QX_LAYOUT_AT(CFutureReqUserLoginField, AuthorCode, 1792);
QX_LAYOUT_AT(CFutureReqUserLoginField, ErrorDescription, 2048);

// Logout request.
struct CFutureReqUserLogoutField {
    // There are three text slots, 3 × 256 = 768 bytes. AccountNo sits at 256, between UserId and
    // ErrorDescription. The record has no password slot, unlike the login request.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureReqUserLogoutField, 768);
QX_LAYOUT_AT(CFutureReqUserLogoutField, UserId, 0);
QX_LAYOUT_AT(CFutureReqUserLogoutField, AccountNo, 256);
QX_LAYOUT_AT(CFutureReqUserLogoutField, ErrorDescription, 512);

// Safe-verification request (SetVerifyQA layout plus MacAddress).
struct CFutureReqSafeVerifyField {
    // The first eight slots, from UserId through SaveMac, have the same offsets (0 to 1792) as in
    // CFutureReqSetVerifyQAField. MacAddress is inserted at 2048, so ErrorDescription moves from
    // 2048 to 2304 and the size grows from 2304 to 2560. The two records therefore share only a
    // 2048-byte prefix.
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
QX_LAYOUT_SIZE(CFutureReqSafeVerifyField, 2560);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, UserId, 0);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, UserPwd, 256);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, Type, 512);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, Question, 768);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, Answer, 1024);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, MobileNumber, 1280);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, VerifyCode, 1536);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, SaveMac, 1792);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, MacAddress, 2048);
QX_LAYOUT_AT(CFutureReqSafeVerifyField, ErrorDescription, 2304);

// Verification-code request (SetVerifyQA layout without SaveMac).
struct CFutureReqVerifyCodeField {
    // The first seven slots match SetVerifyQA at offsets 0 to 1536. SaveMac is absent, so
    // ErrorDescription moves up to 1792 and the size is 8 × 256 = 2048. ErrorDescription sits at
    // 1792, 2048 and 2304 in the three verification records, so one of these records cannot be
    // passed where another is expected.
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType Type;
    TQXStringType Question;
    TQXStringType Answer;
    TQXStringType MobileNumber;
    TQXStringType VerifyCode;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureReqVerifyCodeField, 2048);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, UserId, 0);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, UserPwd, 256);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, Type, 512);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, Question, 768);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, Answer, 1024);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, MobileNumber, 1280);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, VerifyCode, 1536);
QX_LAYOUT_AT(CFutureReqVerifyCodeField, ErrorDescription, 1792);

// Request that sets the security question and answer.
struct CFutureReqSetVerifyQAField {
    // There are nine text slots. SaveMac at 1792 is the slot that the verification-code record
    // drops and the safe-verify record keeps before its added MacAddress.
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
QX_LAYOUT_SIZE(CFutureReqSetVerifyQAField, 2304);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, UserId, 0);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, UserPwd, 256);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, Type, 512);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, Question, 768);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, Answer, 1024);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, MobileNumber, 1280);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, VerifyCode, 1536);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, SaveMac, 1792);
QX_LAYOUT_AT(CFutureReqSetVerifyQAField, ErrorDescription, 2048);

// Password change request.
struct CFutureReqPasswordUpdateField {
    // This record has four text slots, 1024 bytes. The answer, CFutureRspPasswordUpdateField, has
    // the same first three offsets (0, 256, 512) but no ErrorDescription, so it is 768 bytes, not
    // 1024.
    TQXStringType UserId;
    TQXStringType OldPassword;
    TQXStringType NewPassword;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureReqPasswordUpdateField, 1024);
QX_LAYOUT_AT(CFutureReqPasswordUpdateField, UserId, 0);
QX_LAYOUT_AT(CFutureReqPasswordUpdateField, OldPassword, 256);
QX_LAYOUT_AT(CFutureReqPasswordUpdateField, NewPassword, 512);
QX_LAYOUT_AT(CFutureReqPasswordUpdateField, ErrorDescription, 768);

// Security-question fetch.
struct CFutureReqGetQuestionField {
    // Unused is a 4-byte int that keeps ErrorDescription at offset 4. The result has the same byte
    // pattern as the error record (an int at 0, text at 4, 260 bytes in total). Removing Unused
    // would move ErrorDescription to 0 and shrink the record to 256 bytes, which the checks below
    // would reject.
    TQXIntType    Unused;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureReqGetQuestionField, 260);
QX_LAYOUT_AT(CFutureReqGetQuestionField, Unused, 0);
QX_LAYOUT_AT(CFutureReqGetQuestionField, ErrorDescription, 4);

// ---- Account, question and password answers ----------------------------------

// The user's account and its permissions; flags and ports are text too.
struct CFutureRspAccountField {
    // This record is one grid of 46 text slots, 46 × 256 = 11776 bytes, so the n-th field counted
    // from zero sits at n × 256. For example, NyFlag, the last slot, is at 45 × 256 = 11520.
    // Adding a field anywhere except after NyFlag moves every following offset.
    TQXStringType UserId;
    TQXStringType UserName;
    TQXStringType UserType;
    TQXStringType LoginPwd;
    TQXStringType AccountNo;
    TQXStringType TradePwd;
    TQXStringType IsSimulation;
    TQXStringType FrontendIp;
    // FrontendPort is a 256-byte text slot at 2048, not an integer. A caller that needs the port
    // as a number has to parse this text.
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
    // IdNumber and UserMobile are ordinary text slots in the same grid, at 7936 and 9216. The
    // record applies no format of its own to them.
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
// 11776 = 46 × 256. Every member is byte-aligned text, so the size is a plain sum with no padding.
QX_LAYOUT_SIZE(CFutureRspAccountField, 11776);
QX_LAYOUT_AT(CFutureRspAccountField, UserId, 0);
QX_LAYOUT_AT(CFutureRspAccountField, UserName, 256);
QX_LAYOUT_AT(CFutureRspAccountField, UserType, 512);
QX_LAYOUT_AT(CFutureRspAccountField, LoginPwd, 768);
QX_LAYOUT_AT(CFutureRspAccountField, AccountNo, 1024);
QX_LAYOUT_AT(CFutureRspAccountField, TradePwd, 1280);
QX_LAYOUT_AT(CFutureRspAccountField, IsSimulation, 1536);
QX_LAYOUT_AT(CFutureRspAccountField, FrontendIp, 1792);
QX_LAYOUT_AT(CFutureRspAccountField, FrontendPort, 2048);
QX_LAYOUT_AT(CFutureRspAccountField, CurrencyNo, 2304);
QX_LAYOUT_AT(CFutureRspAccountField, UserState, 2560);
QX_LAYOUT_AT(CFutureRspAccountField, SelAll, 2816);
QX_LAYOUT_AT(CFutureRspAccountField, Strategy, 3072);
QX_LAYOUT_AT(CFutureRspAccountField, Inner, 3328);
QX_LAYOUT_AT(CFutureRspAccountField, YingSun, 3584);
QX_LAYOUT_AT(CFutureRspAccountField, ChaoDan, 3840);
QX_LAYOUT_AT(CFutureRspAccountField, Option, 4096);
QX_LAYOUT_AT(CFutureRspAccountField, CmeMarket, 4352);
QX_LAYOUT_AT(CFutureRspAccountField, CmeCOMEXMarket, 4608);
QX_LAYOUT_AT(CFutureRspAccountField, CmeNYMEXMarket, 4864);
QX_LAYOUT_AT(CFutureRspAccountField, CmeCBTMarket, 5120);
QX_LAYOUT_AT(CFutureRspAccountField, IceUSMarket, 5376);
QX_LAYOUT_AT(CFutureRspAccountField, IceECMarket, 5632);
QX_LAYOUT_AT(CFutureRspAccountField, IceEFMarket, 5888);
QX_LAYOUT_AT(CFutureRspAccountField, CanTradeStockHK, 6144);
QX_LAYOUT_AT(CFutureRspAccountField, CanTradeStockAM, 6400);
QX_LAYOUT_AT(CFutureRspAccountField, MultiLogin, 6656);
QX_LAYOUT_AT(CFutureRspAccountField, SellStockHK, 6912);
QX_LAYOUT_AT(CFutureRspAccountField, SellStockAM, 7168);
QX_LAYOUT_AT(CFutureRspAccountField, CanTradeStockKRX, 7424);
QX_LAYOUT_AT(CFutureRspAccountField, HkexMarket, 7680);
QX_LAYOUT_AT(CFutureRspAccountField, IdNumber, 7936);
QX_LAYOUT_AT(CFutureRspAccountField, HkexMarketFee, 8192);
QX_LAYOUT_AT(CFutureRspAccountField, IsProfessional, 8448);
QX_LAYOUT_AT(CFutureRspAccountField, IsOverSea, 8704);
QX_LAYOUT_AT(CFutureRspAccountField, IsFirstLogin, 8960);
QX_LAYOUT_AT(CFutureRspAccountField, UserMobile, 9216);
QX_LAYOUT_AT(CFutureRspAccountField, HasSetQA, 9472);
QX_LAYOUT_AT(CFutureRspAccountField, CanTradeStockSGXQ, 9728);
QX_LAYOUT_AT(CFutureRspAccountField, ExistMac, 9984);
QX_LAYOUT_AT(CFutureRspAccountField, RatioINE, 10240);
QX_LAYOUT_AT(CFutureRspAccountField, EurexMarket, 10496);
QX_LAYOUT_AT(CFutureRspAccountField, HkexIsOverMaxTerminal, 10752);
QX_LAYOUT_AT(CFutureRspAccountField, HkexOverMoney, 11008);
QX_LAYOUT_AT(CFutureRspAccountField, CanTradeStockAU, 11264);
QX_LAYOUT_AT(CFutureRspAccountField, NyFlag, 11520);

// One security question.
struct CFutureRspQuestionField {
    // A question arrives as four 256-byte text slots. QuestionId is text as well, so matching a
    // question by id means comparing text, not numbers.
    TQXStringType QuestionType;
    TQXStringType QuestionId;
    TQXStringType QuestionCN;
    TQXStringType QuestionEN;
};
QX_LAYOUT_SIZE(CFutureRspQuestionField, 1024);
QX_LAYOUT_AT(CFutureRspQuestionField, QuestionType, 0);
QX_LAYOUT_AT(CFutureRspQuestionField, QuestionId, 256);
QX_LAYOUT_AT(CFutureRspQuestionField, QuestionCN, 512);
QX_LAYOUT_AT(CFutureRspQuestionField, QuestionEN, 768);

// Answer to a password change.
struct CFutureRspPasswordUpdateField {
    // This is the password-change answer. Its offsets 0, 256 and 512 equal those of the first
    // three request fields, and it stops before the request's ErrorDescription.
    TQXStringType UserId;
    TQXStringType OldPassword;
    TQXStringType NewPassword;
};
QX_LAYOUT_SIZE(CFutureRspPasswordUpdateField, 768);
QX_LAYOUT_AT(CFutureRspPasswordUpdateField, UserId, 0);
QX_LAYOUT_AT(CFutureRspPasswordUpdateField, OldPassword, 256);
QX_LAYOUT_AT(CFutureRspPasswordUpdateField, NewPassword, 512);

// ---- Order requests ----------------------------------------------------------

// New order. After IsProgram the fields leave the 256-byte grid.
struct CFutureReqOrderInsertField {
    // OrderQty at 1792, OrderPrice at 2048 and TriggerPrice at 2560 are text slots here, unlike
    // the int and price members of the order push CFutureRtnOrderField. Numbers must be written
    // into them as text.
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
    // IsProgram is a 4-byte int placed directly after 17 text slots. 17 × 256 = 4352 is a multiple
    // of 4, so no padding comes before it.
    TQXIntType    IsProgram;
    TQXStringType OrgOrderLocationID;
    // ContractCategory is a single byte at 4356 + 256 = 4612. The int member gives the record
    // 4-byte alignment, so its size rounds up from 4613 to 4616 and three padding bytes follow.
    // Those bytes are copied whenever the whole record is copied.
    TQXCharType   ContractCategory;
};
// 4616 = 4352 + 4 + 256 + 1, rounded up to a multiple of 4.
QX_LAYOUT_SIZE(CFutureReqOrderInsertField, 4616);
QX_LAYOUT_AT(CFutureReqOrderInsertField, UserId, 0);
QX_LAYOUT_AT(CFutureReqOrderInsertField, AccountNo, 256);
QX_LAYOUT_AT(CFutureReqOrderInsertField, LocalNo, 512);
QX_LAYOUT_AT(CFutureReqOrderInsertField, ExchangeCode, 768);
QX_LAYOUT_AT(CFutureReqOrderInsertField, ContractCode, 1024);
QX_LAYOUT_AT(CFutureReqOrderInsertField, BidAskFlag, 1280);
QX_LAYOUT_AT(CFutureReqOrderInsertField, OpenCloseFlag, 1536);
QX_LAYOUT_AT(CFutureReqOrderInsertField, OrderQty, 1792);
QX_LAYOUT_AT(CFutureReqOrderInsertField, OrderPrice, 2048);
QX_LAYOUT_AT(CFutureReqOrderInsertField, OrderType, 2304);
QX_LAYOUT_AT(CFutureReqOrderInsertField, TriggerPrice, 2560);
QX_LAYOUT_AT(CFutureReqOrderInsertField, TIF, 2816);
QX_LAYOUT_AT(CFutureReqOrderInsertField, StrategyId, 3072);
QX_LAYOUT_AT(CFutureReqOrderInsertField, MaxShow, 3328);
QX_LAYOUT_AT(CFutureReqOrderInsertField, MinQty, 3584);
QX_LAYOUT_AT(CFutureReqOrderInsertField, Tag50, 3840);
QX_LAYOUT_AT(CFutureReqOrderInsertField, ErrorDescription, 4096);
QX_LAYOUT_AT(CFutureReqOrderInsertField, IsProgram, 4352);
QX_LAYOUT_AT(CFutureReqOrderInsertField, OrgOrderLocationID, 4356);
QX_LAYOUT_AT(CFutureReqOrderInsertField, ContractCategory, 4612);

// Order modification; starts with SystemNo, unlike insert and cancel.
struct CFutureReqOrderModifyField {
    // There are 19 text slots, 19 × 256 = 4864. UserId sits at 256 and AccountNo at 768 here, but
    // at 0 and 256 in the insert record. Matching field names do not mean matching offsets, so
    // values must be assigned field by field rather than copied as one block from an insert
    // request.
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
    // ModifyQty, ModifyPrice and ModifyTriggerPrice are separate text slots beside OrderQty,
    // OrderPrice and TriggerPrice, so one request carries both sets of values.
    TQXStringType ModifyQty;
    TQXStringType ModifyPrice;
    TQXStringType OrderType;
    TQXStringType TriggerPrice;
    TQXStringType ModifyTriggerPrice;
    TQXStringType TIF;
    TQXStringType Tag50;
    TQXStringType ErrorDescription;
    // OrgOrderLocationID is the last slot, at 4608. No ContractCategory byte follows it, unlike
    // insert and cancel, so the size stays an exact multiple of 256.
    TQXStringType OrgOrderLocationID;
};
QX_LAYOUT_SIZE(CFutureReqOrderModifyField, 4864);
QX_LAYOUT_AT(CFutureReqOrderModifyField, SystemNo, 0);
QX_LAYOUT_AT(CFutureReqOrderModifyField, UserId, 256);
QX_LAYOUT_AT(CFutureReqOrderModifyField, LocalNo, 512);
QX_LAYOUT_AT(CFutureReqOrderModifyField, AccountNo, 768);
QX_LAYOUT_AT(CFutureReqOrderModifyField, OrderNo, 1024);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ExchangeCode, 1280);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ContractCode, 1536);
QX_LAYOUT_AT(CFutureReqOrderModifyField, BidAskFlag, 1792);
QX_LAYOUT_AT(CFutureReqOrderModifyField, OrderQty, 2048);
QX_LAYOUT_AT(CFutureReqOrderModifyField, OrderPrice, 2304);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ModifyQty, 2560);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ModifyPrice, 2816);
QX_LAYOUT_AT(CFutureReqOrderModifyField, OrderType, 3072);
QX_LAYOUT_AT(CFutureReqOrderModifyField, TriggerPrice, 3328);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ModifyTriggerPrice, 3584);
QX_LAYOUT_AT(CFutureReqOrderModifyField, TIF, 3840);
QX_LAYOUT_AT(CFutureReqOrderModifyField, Tag50, 4096);
QX_LAYOUT_AT(CFutureReqOrderModifyField, ErrorDescription, 4352);
QX_LAYOUT_AT(CFutureReqOrderModifyField, OrgOrderLocationID, 4608);

// Order cancel; all members are char-sized, so no tail padding (3585 bytes).
struct CFutureReqOrderCancelField {
    // LocalNo sits at 256 and SystemNo at 768 here. The insert record has LocalNo at 512, and the
    // modify record has SystemNo at 0. Each of the three order requests therefore orders its
    // identifiers differently.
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
    // The total of 3585 bytes is odd, so in an array of these records the second element starts at
    // byte 3585. The layout allows this because every member is byte-aligned.
    TQXCharType   ContractCategory;
};
QX_LAYOUT_SIZE(CFutureReqOrderCancelField, 3585);
QX_LAYOUT_AT(CFutureReqOrderCancelField, UserId, 0);
QX_LAYOUT_AT(CFutureReqOrderCancelField, LocalNo, 256);
QX_LAYOUT_AT(CFutureReqOrderCancelField, AccountNo, 512);
QX_LAYOUT_AT(CFutureReqOrderCancelField, SystemNo, 768);
QX_LAYOUT_AT(CFutureReqOrderCancelField, OrderNo, 1024);
QX_LAYOUT_AT(CFutureReqOrderCancelField, ExchangeCode, 1280);
QX_LAYOUT_AT(CFutureReqOrderCancelField, ContractCode, 1536);
QX_LAYOUT_AT(CFutureReqOrderCancelField, BidAskFlag, 1792);
QX_LAYOUT_AT(CFutureReqOrderCancelField, OrderQty, 2048);
QX_LAYOUT_AT(CFutureReqOrderCancelField, OrderPrice, 2304);
QX_LAYOUT_AT(CFutureReqOrderCancelField, OrderType, 2560);
QX_LAYOUT_AT(CFutureReqOrderCancelField, Tag50, 2816);
QX_LAYOUT_AT(CFutureReqOrderCancelField, ErrorDescription, 3072);
QX_LAYOUT_AT(CFutureReqOrderCancelField, OrgOrderLocationID, 3328);
QX_LAYOUT_AT(CFutureReqOrderCancelField, ContractCategory, 3584);

// ---- Order answers -----------------------------------------------------------

// Answer to an order insert; the modify answer uses the same record.
struct CFutureRspOrderInsertField {
    // There are 24 text slots, 24 × 256 = 6144. The first five, UserId, AccountNo, SystemNo,
    // LocalNo and OrderNo, sit at the same offsets as in the cancel answer and the order-query
    // answer, but not as in any of the order requests.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType SystemNo;
    TQXStringType LocalNo;
    TQXStringType OrderNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType BidAskFlag;
    TQXStringType OrderQty;
    // Through OrderPrice at 2304, the offsets equal those of the order-query answer
    // CFutureRspOrderField. From 2560 on they differ, because that record places FilledQty and
    // FilledPrice where this one has OrderType and OrderDate.
    TQXStringType OrderPrice;
    TQXStringType OrderType;
    TQXStringType OrderDate;
    TQXStringType OrderTime;
    // ErrorCode is a per-order text slot at 3328. It is separate from the int ErrorID in the error
    // record that comes with the answer.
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
// The modify answer is a typedef, not its own struct, so the checks below cover it as well. Any
// change to the insert answer changes the modify answer with it.
typedef CFutureRspOrderInsertField CFutureRspOrderModifyField;
QX_LAYOUT_SIZE(CFutureRspOrderInsertField, 6144);
QX_LAYOUT_AT(CFutureRspOrderInsertField, UserId, 0);
QX_LAYOUT_AT(CFutureRspOrderInsertField, AccountNo, 256);
QX_LAYOUT_AT(CFutureRspOrderInsertField, SystemNo, 512);
QX_LAYOUT_AT(CFutureRspOrderInsertField, LocalNo, 768);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderNo, 1024);
QX_LAYOUT_AT(CFutureRspOrderInsertField, ExchangeCode, 1280);
QX_LAYOUT_AT(CFutureRspOrderInsertField, ContractCode, 1536);
QX_LAYOUT_AT(CFutureRspOrderInsertField, BidAskFlag, 1792);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderQty, 2048);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderPrice, 2304);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderType, 2560);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderDate, 2816);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderTime, 3072);
QX_LAYOUT_AT(CFutureRspOrderInsertField, ErrorCode, 3328);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrderState, 3584);
QX_LAYOUT_AT(CFutureRspOrderInsertField, TriggerPrice, 3840);
QX_LAYOUT_AT(CFutureRspOrderInsertField, TIF, 4096);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OpenCloseFlag, 4352);
QX_LAYOUT_AT(CFutureRspOrderInsertField, StrategyId, 4608);
QX_LAYOUT_AT(CFutureRspOrderInsertField, MaxShow, 4864);
QX_LAYOUT_AT(CFutureRspOrderInsertField, MinQty, 5120);
QX_LAYOUT_AT(CFutureRspOrderInsertField, ExchangeTime, 5376);
QX_LAYOUT_AT(CFutureRspOrderInsertField, OrdSourceType, 5632);
QX_LAYOUT_AT(CFutureRspOrderInsertField, Tag50, 5888);

// Answer to an order cancel.
struct CFutureRspOrderCancelField {
    // There are 19 text slots, 4864 bytes. CancelNo at 1280 pushes ExchangeCode to 1536, which is
    // 256 bytes later than in the insert answer. FilledQty at 2816 and CancelledQty at 3072 are
    // text, not ints.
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
// 4864 = 19 × 256. Tag50 at 4608 is the last slot.
QX_LAYOUT_SIZE(CFutureRspOrderCancelField, 4864);
QX_LAYOUT_AT(CFutureRspOrderCancelField, UserId, 0);
QX_LAYOUT_AT(CFutureRspOrderCancelField, AccountNo, 256);
QX_LAYOUT_AT(CFutureRspOrderCancelField, SystemNo, 512);
QX_LAYOUT_AT(CFutureRspOrderCancelField, LocalNo, 768);
QX_LAYOUT_AT(CFutureRspOrderCancelField, OrderNo, 1024);
QX_LAYOUT_AT(CFutureRspOrderCancelField, CancelNo, 1280);
QX_LAYOUT_AT(CFutureRspOrderCancelField, ExchangeCode, 1536);
QX_LAYOUT_AT(CFutureRspOrderCancelField, ContractCode, 1792);
QX_LAYOUT_AT(CFutureRspOrderCancelField, BidAskFlag, 2048);
QX_LAYOUT_AT(CFutureRspOrderCancelField, OrderQty, 2304);
QX_LAYOUT_AT(CFutureRspOrderCancelField, OrderPrice, 2560);
QX_LAYOUT_AT(CFutureRspOrderCancelField, FilledQty, 2816);
QX_LAYOUT_AT(CFutureRspOrderCancelField, CancelledQty, 3072);
QX_LAYOUT_AT(CFutureRspOrderCancelField, OrderType, 3328);
QX_LAYOUT_AT(CFutureRspOrderCancelField, CancelledDate, 3584);
QX_LAYOUT_AT(CFutureRspOrderCancelField, CancelledTime, 3840);
QX_LAYOUT_AT(CFutureRspOrderCancelField, ErrorCode, 4096);
QX_LAYOUT_AT(CFutureRspOrderCancelField, OrdSourceType, 4352);
QX_LAYOUT_AT(CFutureRspOrderCancelField, Tag50, 4608);

// ---- Trade, order, capital and position pushes -------------------------------

// One fill: trade push and trade query answer. Commsion is the library's spelling.
struct CFutureRspTradeField {
    // There are 22 text slots, 22 × 256 = 5632. FilledNo sits at 512, with OrderNo at 768,
    // SystemNo at 1024 and LocalNo at 1280, an order that matches none of the order answers.
    // Fields must therefore be located by name, not by position relative to another record.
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
// The trade push and the trade-query answer share one layout through this alias, so the checks
// below hold for both names.
typedef CFutureRspTradeField CFutureRtnTradeField;
QX_LAYOUT_SIZE(CFutureRspTradeField, 5632);
QX_LAYOUT_AT(CFutureRspTradeField, UserId, 0);
QX_LAYOUT_AT(CFutureRspTradeField, AccountNo, 256);
QX_LAYOUT_AT(CFutureRspTradeField, FilledNo, 512);
QX_LAYOUT_AT(CFutureRspTradeField, OrderNo, 768);
QX_LAYOUT_AT(CFutureRspTradeField, SystemNo, 1024);
QX_LAYOUT_AT(CFutureRspTradeField, LocalNo, 1280);
QX_LAYOUT_AT(CFutureRspTradeField, ExchangeCode, 1536);
QX_LAYOUT_AT(CFutureRspTradeField, TreatyCode, 1792);
QX_LAYOUT_AT(CFutureRspTradeField, BuySale, 2048);
QX_LAYOUT_AT(CFutureRspTradeField, FilledNumber, 2304);
QX_LAYOUT_AT(CFutureRspTradeField, FilledPrice, 2560);
QX_LAYOUT_AT(CFutureRspTradeField, FilledDate, 2816);
QX_LAYOUT_AT(CFutureRspTradeField, FilledTime, 3072);
QX_LAYOUT_AT(CFutureRspTradeField, Commsion, 3328);
QX_LAYOUT_AT(CFutureRspTradeField, OrderNumber, 3584);
QX_LAYOUT_AT(CFutureRspTradeField, OrderPrice, 3840);
QX_LAYOUT_AT(CFutureRspTradeField, DeliveryDate, 4096);
QX_LAYOUT_AT(CFutureRspTradeField, FilledType, 4352);
QX_LAYOUT_AT(CFutureRspTradeField, OrderType, 4608);
QX_LAYOUT_AT(CFutureRspTradeField, ValidDate, 4864);
QX_LAYOUT_AT(CFutureRspTradeField, AddReduce, 5120);
QX_LAYOUT_AT(CFutureRspTradeField, ErrorDescription, 5376);

// Order state and per-contract position: order and position pushes, total-position answer.
struct CFutureRtnOrderField {
    // Text slots of 256 bytes keep any 8-byte alignment, because 256 is a multiple of 8. Only the
    // ints below create gaps. The four text slots end at 1024. OrderQty and FilledQty then fill
    // 1024 to 1032, so FilledAvgPrice needs no padding.
    TQXStringType LocalNo;
    TQXStringType ExchangeCode;
    TQXStringType ContractCode;
    TQXStringType OrderNo;
    TQXIntType    OrderQty;
    TQXIntType    FilledQty;
    TQXPriceType  FilledAvgPrice;
    // LongPositionQty ends at 1044. The next price needs 8-byte alignment, so four padding bytes
    // put LongPosAveragePrx at 1048. ShortPositionQty at 1064 leaves the same kind of gap before
    // 1072.
    TQXIntType    LongPositionQty;
    TQXPriceType  LongPosAveragePrx;
    TQXPriceType  CNLongPosAveragePrx;
    TQXIntType    ShortPositionQty;
    TQXPriceType  ShortPosAveragePrx;
    TQXPriceType  CNShortPosAveragePrx;
    // IsCanceled is text, occupying 1088 to 1344. 1344 = 168 × 8, so FilledTotalFee follows with
    // no gap.
    TQXStringType IsCanceled;
    TQXPriceType  FilledTotalFee;
    // SequenceNo ends at 1356. AccountNo then runs to 1612 and PositionType to 1868, and four
    // padding bytes put LongPosMargin at 1872. Removing SequenceNo would place AccountNo at 1352
    // and PositionType at 1608, ending at 1864, which is already aligned. LongPosMargin would then
    // move by 8, not 4, because the padding disappears too.
    TQXIntType    SequenceNo;
    TQXStringType AccountNo;
    TQXStringType PositionType;
    TQXPriceType  LongPosMargin;
    TQXPriceType  ShortPosMargin;
    TQXPriceType  CurrPrice;
    TQXPriceType  ProfitLoss;
};
// Three names share this struct: CFutureRtnOrderField and the two aliases defined here
// (CFutureRtnPositionField and CFutureRspTotalPositionField). The checks below therefore cover all
// three. A field added for one of them appears in the other two.
typedef CFutureRtnOrderField CFutureRtnPositionField;
typedef CFutureRtnOrderField CFutureRspTotalPositionField;
// ProfitLoss occupies 1896 to 1904. 1904 is a multiple of 8, so the record has no tail padding.
QX_LAYOUT_SIZE(CFutureRtnOrderField, 1904);
QX_LAYOUT_AT(CFutureRtnOrderField, LocalNo, 0);
QX_LAYOUT_AT(CFutureRtnOrderField, ExchangeCode, 256);
QX_LAYOUT_AT(CFutureRtnOrderField, ContractCode, 512);
QX_LAYOUT_AT(CFutureRtnOrderField, OrderNo, 768);
QX_LAYOUT_AT(CFutureRtnOrderField, OrderQty, 1024);
QX_LAYOUT_AT(CFutureRtnOrderField, FilledQty, 1028);
QX_LAYOUT_AT(CFutureRtnOrderField, FilledAvgPrice, 1032);
QX_LAYOUT_AT(CFutureRtnOrderField, LongPositionQty, 1040);
QX_LAYOUT_AT(CFutureRtnOrderField, LongPosAveragePrx, 1048);
QX_LAYOUT_AT(CFutureRtnOrderField, CNLongPosAveragePrx, 1056);
QX_LAYOUT_AT(CFutureRtnOrderField, ShortPositionQty, 1064);
QX_LAYOUT_AT(CFutureRtnOrderField, ShortPosAveragePrx, 1072);
QX_LAYOUT_AT(CFutureRtnOrderField, CNShortPosAveragePrx, 1080);
QX_LAYOUT_AT(CFutureRtnOrderField, IsCanceled, 1088);
QX_LAYOUT_AT(CFutureRtnOrderField, FilledTotalFee, 1344);
QX_LAYOUT_AT(CFutureRtnOrderField, SequenceNo, 1352);
QX_LAYOUT_AT(CFutureRtnOrderField, AccountNo, 1356);
QX_LAYOUT_AT(CFutureRtnOrderField, PositionType, 1612);
QX_LAYOUT_AT(CFutureRtnOrderField, LongPosMargin, 1872);
QX_LAYOUT_AT(CFutureRtnOrderField, ShortPosMargin, 1880);
QX_LAYOUT_AT(CFutureRtnOrderField, CurrPrice, 1888);
QX_LAYOUT_AT(CFutureRtnOrderField, ProfitLoss, 1896);

// Capital push.
struct CFutureRtnCapitalField {
    // The three text slots end at 768 = 96 × 8, so Available starts aligned and the price fields
    // run on in steps of 8.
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
    // Status is a 4-byte int at 840. Four padding bytes follow it, so InMoney lands at 848.
    TQXIntType    Status;
    TQXPriceType  InMoney;
    TQXPriceType  OutMoney;
    TQXPriceType  UnexpiredProfit;
    TQXPriceType  TodayTotal;
    TQXPriceType  UnaccountProfit;
    TQXPriceType  Royalty;
    // ExchangeNo, TreatyCode and OrderNo occupy 896 to 1664. The two ints OrderNumber and
    // FilledNumber fill 1664 to 1672 together, so FilledAdvPrice sits at an aligned 1672 without
    // padding.
    TQXStringType ExchangeNo;
    TQXStringType TreatyCode;
    TQXStringType OrderNo;
    TQXIntType    OrderNumber;
    TQXIntType    FilledNumber;
    TQXPriceType  FilledAdvPrice;
    // BuyHoldNumber ends at 1684, and padding moves BuyHoldOpenPrice to 1688. SaleHoldNumber at
    // 1704 likewise leaves a gap before SaleHoldOpenPrice at 1712.
    TQXIntType    BuyHoldNumber;
    TQXPriceType  BuyHoldOpenPrice;
    TQXPriceType  BuyHoldPrice;
    TQXIntType    SaleHoldNumber;
    TQXPriceType  SaleHoldOpenPrice;
    TQXPriceType  SaleHoldPrice;
    // IsCanceled runs from 1728 to 1984 = 248 × 8. The 14 eight-byte members from FilledTotalFee
    // through SellNeedAddMargin then end at 1984 + 14 × 8 = 2096, which matches the size check.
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
QX_LAYOUT_SIZE(CFutureRtnCapitalField, 2096);
QX_LAYOUT_AT(CFutureRtnCapitalField, ClientNo, 0);
QX_LAYOUT_AT(CFutureRtnCapitalField, AccountNo, 256);
QX_LAYOUT_AT(CFutureRtnCapitalField, CurrencyNo, 512);
QX_LAYOUT_AT(CFutureRtnCapitalField, Available, 768);
QX_LAYOUT_AT(CFutureRtnCapitalField, YAvailable, 776);
QX_LAYOUT_AT(CFutureRtnCapitalField, CanCashOut, 784);
QX_LAYOUT_AT(CFutureRtnCapitalField, Money, 792);
QX_LAYOUT_AT(CFutureRtnCapitalField, ExpiredProfit, 800);
QX_LAYOUT_AT(CFutureRtnCapitalField, FrozenDeposit, 808);
QX_LAYOUT_AT(CFutureRtnCapitalField, Fee, 816);
QX_LAYOUT_AT(CFutureRtnCapitalField, Deposit, 824);
QX_LAYOUT_AT(CFutureRtnCapitalField, KeepDeposit, 832);
QX_LAYOUT_AT(CFutureRtnCapitalField, Status, 840);
QX_LAYOUT_AT(CFutureRtnCapitalField, InMoney, 848);
QX_LAYOUT_AT(CFutureRtnCapitalField, OutMoney, 856);
QX_LAYOUT_AT(CFutureRtnCapitalField, UnexpiredProfit, 864);
QX_LAYOUT_AT(CFutureRtnCapitalField, TodayTotal, 872);
QX_LAYOUT_AT(CFutureRtnCapitalField, UnaccountProfit, 880);
QX_LAYOUT_AT(CFutureRtnCapitalField, Royalty, 888);
QX_LAYOUT_AT(CFutureRtnCapitalField, ExchangeNo, 896);
QX_LAYOUT_AT(CFutureRtnCapitalField, TreatyCode, 1152);
QX_LAYOUT_AT(CFutureRtnCapitalField, OrderNo, 1408);
QX_LAYOUT_AT(CFutureRtnCapitalField, OrderNumber, 1664);
QX_LAYOUT_AT(CFutureRtnCapitalField, FilledNumber, 1668);
QX_LAYOUT_AT(CFutureRtnCapitalField, FilledAdvPrice, 1672);
QX_LAYOUT_AT(CFutureRtnCapitalField, BuyHoldNumber, 1680);
QX_LAYOUT_AT(CFutureRtnCapitalField, BuyHoldOpenPrice, 1688);
QX_LAYOUT_AT(CFutureRtnCapitalField, BuyHoldPrice, 1696);
QX_LAYOUT_AT(CFutureRtnCapitalField, SaleHoldNumber, 1704);
QX_LAYOUT_AT(CFutureRtnCapitalField, SaleHoldOpenPrice, 1712);
QX_LAYOUT_AT(CFutureRtnCapitalField, SaleHoldPrice, 1720);
QX_LAYOUT_AT(CFutureRtnCapitalField, IsCanceled, 1728);
QX_LAYOUT_AT(CFutureRtnCapitalField, FilledTotalFee, 1984);
QX_LAYOUT_AT(CFutureRtnCapitalField, Credit, 1992);
QX_LAYOUT_AT(CFutureRtnCapitalField, MarginLimit, 2000);
QX_LAYOUT_AT(CFutureRtnCapitalField, BorrowValue, 2008);
QX_LAYOUT_AT(CFutureRtnCapitalField, MortgageMoney, 2016);
QX_LAYOUT_AT(CFutureRtnCapitalField, T1, 2024);
QX_LAYOUT_AT(CFutureRtnCapitalField, T2, 2032);
QX_LAYOUT_AT(CFutureRtnCapitalField, T3, 2040);
QX_LAYOUT_AT(CFutureRtnCapitalField, TN, 2048);
QX_LAYOUT_AT(CFutureRtnCapitalField, TradeLimit, 2056);
QX_LAYOUT_AT(CFutureRtnCapitalField, FCrossMax, 2064);
QX_LAYOUT_AT(CFutureRtnCapitalField, SellFreezenMoney, 2072);
QX_LAYOUT_AT(CFutureRtnCapitalField, SellInterest, 2080);
QX_LAYOUT_AT(CFutureRtnCapitalField, SellNeedAddMargin, 2088);

// ---- Query requests ----------------------------------------------------------

// Order query; ends right after FilterFlag (1537 bytes).
struct CFutureQryOrderField {
    // The record has six text slots and then one byte. IsSimulation and AccountNo are 256-byte
    // text here, as in the account answer, so a value from one fits the other's slot without
    // truncation.
    TQXStringType UserId;
    TQXStringType AccountNo;
    TQXStringType IsSimulation;
    TQXStringType OrderNo;
    TQXStringType OrderDateTime;
    TQXStringType ErrorDescription;
    // FilterFlag is one byte at 6 × 256 = 1536. No member needs more than byte alignment, so the
    // size is 1537 with nothing rounded.
    TQXCharType   FilterFlag;
};
QX_LAYOUT_SIZE(CFutureQryOrderField, 1537);
QX_LAYOUT_AT(CFutureQryOrderField, UserId, 0);
QX_LAYOUT_AT(CFutureQryOrderField, AccountNo, 256);
QX_LAYOUT_AT(CFutureQryOrderField, IsSimulation, 512);
QX_LAYOUT_AT(CFutureQryOrderField, OrderNo, 768);
QX_LAYOUT_AT(CFutureQryOrderField, OrderDateTime, 1024);
QX_LAYOUT_AT(CFutureQryOrderField, ErrorDescription, 1280);
QX_LAYOUT_AT(CFutureQryOrderField, FilterFlag, 1536);

// Trade query; the paging fields begin with a lower-case letter in the library.
struct CFutureQryTradeField {
    // The record has four text slots, 1024 bytes. lastFilledNo at 512 and maxItemNumOnePage at 768
    // are text, so the page size is written as text, not as an int.
    TQXStringType UserId;
    TQXStringType ErrorDescription;
    TQXStringType lastFilledNo;
    TQXStringType maxItemNumOnePage;
};
QX_LAYOUT_SIZE(CFutureQryTradeField, 1024);
QX_LAYOUT_AT(CFutureQryTradeField, UserId, 0);
QX_LAYOUT_AT(CFutureQryTradeField, ErrorDescription, 256);
QX_LAYOUT_AT(CFutureQryTradeField, lastFilledNo, 512);
QX_LAYOUT_AT(CFutureQryTradeField, maxItemNumOnePage, 768);

// Capital query; the text field sits at the odd offset 1.
struct CFutureQryCapitalField {
    // A size of 257 with ErrorDescription at offset 1 can only hold if both members are
    // byte-aligned. A wider type at offset 0 would move ErrorDescription off offset 1 and add tail
    // padding.
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryCapitalField, 257);
QX_LAYOUT_AT(CFutureQryCapitalField, Unused, 0);
QX_LAYOUT_AT(CFutureQryCapitalField, ErrorDescription, 1);

// Version query.
struct CFutureQryVersionField {
    // UserId and UserPwd sit at 0 and 256, as in the login request. ErrorDescription is at 512
    // here, not at 2048.
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryVersionField, 768);
QX_LAYOUT_AT(CFutureQryVersionField, UserId, 0);
QX_LAYOUT_AT(CFutureQryVersionField, UserPwd, 256);
QX_LAYOUT_AT(CFutureQryVersionField, ErrorDescription, 512);

// Currency query; same layout as the capital query but its own type.
struct CFutureQryCurrencyField {
    // Unused is the single byte at 0, so ErrorDescription starts at 1 and the record is 257 bytes.
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryCurrencyField, 257);
QX_LAYOUT_AT(CFutureQryCurrencyField, Unused, 0);
QX_LAYOUT_AT(CFutureQryCurrencyField, ErrorDescription, 1);

// Exchange query.
struct CFutureQryExchangeField {
    // There are two text slots, 2 × 256 = 512 bytes, with ProductGroupID at 0.
    TQXStringType ProductGroupID;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryExchangeField, 512);
QX_LAYOUT_AT(CFutureQryExchangeField, ProductGroupID, 0);
QX_LAYOUT_AT(CFutureQryExchangeField, ErrorDescription, 256);

// Position query.
struct CFutureQryPositionField {
    // The only member is one 256-byte slot, so the record is exactly 256 bytes and has no user or
    // account slot.
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryPositionField, 256);
QX_LAYOUT_AT(CFutureQryPositionField, ErrorDescription, 0);

// Strategy query.
struct CFutureQryStrategyField {
    // ExchangeNo sits at 0 here. The commodity query puts UpdateDate first and ExchangeNo at 256.
    TQXStringType ExchangeNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryStrategyField, 512);
QX_LAYOUT_AT(CFutureQryStrategyField, ExchangeNo, 0);
QX_LAYOUT_AT(CFutureQryStrategyField, ErrorDescription, 256);

// Commodity query.
struct CFutureQryCommodityField {
    // The record has three text slots, 768 bytes. UpdateDate and ExchangeNo are both text.
    TQXStringType UpdateDate;
    TQXStringType ExchangeNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryCommodityField, 768);
QX_LAYOUT_AT(CFutureQryCommodityField, UpdateDate, 0);
QX_LAYOUT_AT(CFutureQryCommodityField, ExchangeNo, 256);
QX_LAYOUT_AT(CFutureQryCommodityField, ErrorDescription, 512);

// Instrument query; the text fields follow the int directly.
struct CFutureQryInstrumentField {
    // PageIndex is a 4-byte int at 0. The five byte-aligned text slots follow from 4, giving 4 + 5
    // × 256 = 1284 bytes. That is a multiple of 4, so there is no tail padding.
    TQXIntType    PageIndex;
    TQXStringType ExchangeNo;
    TQXStringType CommodityNo;
    TQXStringType CommodityType;
    TQXStringType ContractNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryInstrumentField, 1284);
QX_LAYOUT_AT(CFutureQryInstrumentField, PageIndex, 0);
QX_LAYOUT_AT(CFutureQryInstrumentField, ExchangeNo, 4);
QX_LAYOUT_AT(CFutureQryInstrumentField, CommodityNo, 260);
QX_LAYOUT_AT(CFutureQryInstrumentField, CommodityType, 516);
QX_LAYOUT_AT(CFutureQryInstrumentField, ContractNo, 772);
QX_LAYOUT_AT(CFutureQryInstrumentField, ErrorDescription, 1028);

// Exchange-time query; same layout as the capital query but its own type.
struct CFutureQryExchangeTimeField {
    // The layout is the same single byte followed by 256 bytes of text, 257 bytes in all.
    TQXCharType   Unused;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryExchangeTimeField, 257);
QX_LAYOUT_AT(CFutureQryExchangeTimeField, Unused, 0);
QX_LAYOUT_AT(CFutureQryExchangeTimeField, ErrorDescription, 1);

// Commodity trading-time query.
struct CFutureQryCommodityTimeField {
    // ExchangeNo sits at 0 and CommodityNo at 256 here. The answer record stores the same two
    // names at 1792 and 1280.
    TQXStringType ExchangeNo;
    TQXStringType CommodityNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryCommodityTimeField, 768);
QX_LAYOUT_AT(CFutureQryCommodityTimeField, ExchangeNo, 0);
QX_LAYOUT_AT(CFutureQryCommodityTimeField, CommodityNo, 256);
QX_LAYOUT_AT(CFutureQryCommodityTimeField, ErrorDescription, 512);

// Total-position query.
struct CFutureQryTotalPositionField {
    // AccountNo sits at 0. The answer name CFutureRspTotalPositionField is an alias of
    // CFutureRtnOrderField above, so the answer has that record's mixed text and numeric layout.
    TQXStringType AccountNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryTotalPositionField, 512);
QX_LAYOUT_AT(CFutureQryTotalPositionField, AccountNo, 0);
QX_LAYOUT_AT(CFutureQryTotalPositionField, ErrorDescription, 256);

// Strategy-detail query; StartegyCommodityNo is the library's spelling.
struct CFutureQryStrategyDetailField {
    // StartegyCommodityNo sits at 0, the same offset that the same-named slot has in
    // CFutureRspStrategyDetailField.
    TQXStringType StartegyCommodityNo;
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureQryStrategyDetailField, 512);
QX_LAYOUT_AT(CFutureQryStrategyDetailField, StartegyCommodityNo, 0);
QX_LAYOUT_AT(CFutureQryStrategyDetailField, ErrorDescription, 256);

// ---- Query answers -----------------------------------------------------------

// Order query answer; no ErrorDescription, ends with CancelTime.
struct CFutureRspOrderField {
    // There are 26 text slots, 26 × 256 = 6656. The record carries CancelUserId at 4352 and
    // CancelTime at 6400, which the insert answer lacks.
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
QX_LAYOUT_SIZE(CFutureRspOrderField, 6656);
QX_LAYOUT_AT(CFutureRspOrderField, UserId, 0);
QX_LAYOUT_AT(CFutureRspOrderField, AccountNo, 256);
QX_LAYOUT_AT(CFutureRspOrderField, SystemNo, 512);
QX_LAYOUT_AT(CFutureRspOrderField, LocalNo, 768);
QX_LAYOUT_AT(CFutureRspOrderField, OrderNo, 1024);
QX_LAYOUT_AT(CFutureRspOrderField, ExchangeCode, 1280);
QX_LAYOUT_AT(CFutureRspOrderField, ContractCode, 1536);
QX_LAYOUT_AT(CFutureRspOrderField, BidAskFlag, 1792);
QX_LAYOUT_AT(CFutureRspOrderField, OrderQty, 2048);
QX_LAYOUT_AT(CFutureRspOrderField, OrderPrice, 2304);
QX_LAYOUT_AT(CFutureRspOrderField, FilledQty, 2560);
QX_LAYOUT_AT(CFutureRspOrderField, FilledPrice, 2816);
QX_LAYOUT_AT(CFutureRspOrderField, OrderType, 3072);
QX_LAYOUT_AT(CFutureRspOrderField, OrderDate, 3328);
QX_LAYOUT_AT(CFutureRspOrderField, OrderTime, 3584);
QX_LAYOUT_AT(CFutureRspOrderField, ErrorCode, 3840);
QX_LAYOUT_AT(CFutureRspOrderField, OrderState, 4096);
QX_LAYOUT_AT(CFutureRspOrderField, CancelUserId, 4352);
QX_LAYOUT_AT(CFutureRspOrderField, TriggerPrice, 4608);
QX_LAYOUT_AT(CFutureRspOrderField, TIF, 4864);
QX_LAYOUT_AT(CFutureRspOrderField, OpenCloseFlag, 5120);
QX_LAYOUT_AT(CFutureRspOrderField, StrategyId, 5376);
QX_LAYOUT_AT(CFutureRspOrderField, MaxShow, 5632);
QX_LAYOUT_AT(CFutureRspOrderField, MinQty, 5888);
QX_LAYOUT_AT(CFutureRspOrderField, ExchangeTime, 6144);
QX_LAYOUT_AT(CFutureRspOrderField, CancelTime, 6400);

// Capital query answer; the amounts up to CurrencyNo are text.
struct CFutureRspCapitalField {
    // The fourteen text slots from UserId through CurrencyNo end at 3584 = 448 × 8, so
    // CurrencyRate, the first money value, starts aligned.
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
    // IntialFund ends at 3640, and the text slot FundAccountNo runs to 3896. 3896 = 487 × 8, so
    // TradeLimit follows with no padding.
    TQXMoneyType  IntialFund;
    TQXStringType FundAccountNo;
    TQXMoneyType  TradeLimit;
    TQXMoneyType  CanCashOutMoneyAmount;
    TQXMoneyType  DepositInterest;
    TQXMoneyType  LoanInterest;
    // ErrorDescription occupies 3928 to 4184. 4184 = 523 × 8, so no tail padding is needed even
    // though the record has 8-byte members.
    TQXStringType ErrorDescription;
};
QX_LAYOUT_SIZE(CFutureRspCapitalField, 4184);
QX_LAYOUT_AT(CFutureRspCapitalField, UserId, 0);
QX_LAYOUT_AT(CFutureRspCapitalField, Deposit, 256);
QX_LAYOUT_AT(CFutureRspCapitalField, Withdraw, 512);
QX_LAYOUT_AT(CFutureRspCapitalField, TodayTradableFund, 768);
QX_LAYOUT_AT(CFutureRspCapitalField, TodayInitialBalance, 1024);
QX_LAYOUT_AT(CFutureRspCapitalField, TodayRealtimeBalance, 1280);
QX_LAYOUT_AT(CFutureRspCapitalField, FrozenFund, 1536);
QX_LAYOUT_AT(CFutureRspCapitalField, Commission, 1792);
QX_LAYOUT_AT(CFutureRspCapitalField, InitialMargin, 2048);
QX_LAYOUT_AT(CFutureRspCapitalField, YdTradableFund, 2304);
QX_LAYOUT_AT(CFutureRspCapitalField, YdInitialBalance, 2560);
QX_LAYOUT_AT(CFutureRspCapitalField, YdFinalBalance, 2816);
QX_LAYOUT_AT(CFutureRspCapitalField, ProfitLoss, 3072);
QX_LAYOUT_AT(CFutureRspCapitalField, CurrencyNo, 3328);
QX_LAYOUT_AT(CFutureRspCapitalField, CurrencyRate, 3584);
QX_LAYOUT_AT(CFutureRspCapitalField, LMEUnexpiredPL, 3592);
QX_LAYOUT_AT(CFutureRspCapitalField, LMEUnaccountPL, 3600);
QX_LAYOUT_AT(CFutureRspCapitalField, MaintenanceMargin, 3608);
QX_LAYOUT_AT(CFutureRspCapitalField, Premium, 3616);
QX_LAYOUT_AT(CFutureRspCapitalField, CreditAmount, 3624);
QX_LAYOUT_AT(CFutureRspCapitalField, IntialFund, 3632);
QX_LAYOUT_AT(CFutureRspCapitalField, FundAccountNo, 3640);
QX_LAYOUT_AT(CFutureRspCapitalField, TradeLimit, 3896);
QX_LAYOUT_AT(CFutureRspCapitalField, CanCashOutMoneyAmount, 3904);
QX_LAYOUT_AT(CFutureRspCapitalField, DepositInterest, 3912);
QX_LAYOUT_AT(CFutureRspCapitalField, LoanInterest, 3920);
QX_LAYOUT_AT(CFutureRspCapitalField, ErrorDescription, 3928);

// Version query answer.
struct CFutureRspVersionField {
    // There are five text slots, 1280 bytes. MustUpdate is text, not a bool or int.
    TQXStringType Version;
    TQXStringType MustUpdate;
    TQXStringType MustVersion;
    TQXStringType VersionContent_CN;
    TQXStringType VersionContent_US;
};
QX_LAYOUT_SIZE(CFutureRspVersionField, 1280);
QX_LAYOUT_AT(CFutureRspVersionField, Version, 0);
QX_LAYOUT_AT(CFutureRspVersionField, MustUpdate, 256);
QX_LAYOUT_AT(CFutureRspVersionField, MustVersion, 512);
QX_LAYOUT_AT(CFutureRspVersionField, VersionContent_CN, 768);
QX_LAYOUT_AT(CFutureRspVersionField, VersionContent_US, 1024);

// Position query answer.
struct CFutureRspPositionField {
    // The seven text slots end at 1792, so HoldVol, an 8-byte member, sits at 1792 and HoldPrice
    // at 1800. CurrencyNo then fills 1808 to 2064, and ForciblyPrice lands on the aligned offset
    // 2064.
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
    // HoldMargin occupies 3608 to 3616. The six text slots before it end on 3608 = 451 × 8, so no
    // gap is needed.
    TQXPriceType  HoldMargin;
};
QX_LAYOUT_SIZE(CFutureRspPositionField, 3616);
QX_LAYOUT_AT(CFutureRspPositionField, MatchDate, 0);
QX_LAYOUT_AT(CFutureRspPositionField, MatchNo, 256);
QX_LAYOUT_AT(CFutureRspPositionField, ClientNo, 512);
QX_LAYOUT_AT(CFutureRspPositionField, ExchangeNo, 768);
QX_LAYOUT_AT(CFutureRspPositionField, CommodityNo, 1024);
QX_LAYOUT_AT(CFutureRspPositionField, ContractNo, 1280);
QX_LAYOUT_AT(CFutureRspPositionField, Direct, 1536);
QX_LAYOUT_AT(CFutureRspPositionField, HoldVol, 1792);
QX_LAYOUT_AT(CFutureRspPositionField, HoldPrice, 1800);
QX_LAYOUT_AT(CFutureRspPositionField, CurrencyNo, 1808);
QX_LAYOUT_AT(CFutureRspPositionField, ForciblyPrice, 2064);
QX_LAYOUT_AT(CFutureRspPositionField, Account, 2072);
QX_LAYOUT_AT(CFutureRspPositionField, HoldType, 2328);
QX_LAYOUT_AT(CFutureRspPositionField, DeliveryDate, 2584);
QX_LAYOUT_AT(CFutureRspPositionField, ExchangeName, 2840);
QX_LAYOUT_AT(CFutureRspPositionField, CurrencyName, 3096);
QX_LAYOUT_AT(CFutureRspPositionField, ContCode, 3352);
QX_LAYOUT_AT(CFutureRspPositionField, HoldMargin, 3608);

// Currency query answer.
struct CFutureRspCurrencyField {
    // IsBase is a 4-byte int occupying 256 to 260. Four padding bytes put ChangeRate at 264, and
    // the two name slots run from 272 to 784.
    TQXStringType CurrencyNo;
    TQXIntType    IsBase;
    TQXDoubleType ChangeRate;
    TQXStringType CurrencyName;
    TQXStringType CurrencyNameEN;
};
QX_LAYOUT_SIZE(CFutureRspCurrencyField, 784);
QX_LAYOUT_AT(CFutureRspCurrencyField, CurrencyNo, 0);
QX_LAYOUT_AT(CFutureRspCurrencyField, IsBase, 256);
QX_LAYOUT_AT(CFutureRspCurrencyField, ChangeRate, 264);
QX_LAYOUT_AT(CFutureRspCurrencyField, CurrencyName, 272);
QX_LAYOUT_AT(CFutureRspCurrencyField, CurrencyNameEN, 528);

// Exchange query answer.
struct CFutureRspExchangeField {
    // There are four text slots, 1024 bytes. ExchangeName and NameEN sit at 256 and 768.
    TQXStringType ExchangeNo;
    TQXStringType ExchangeName;
    TQXStringType SettleType;
    TQXStringType NameEN;
};
QX_LAYOUT_SIZE(CFutureRspExchangeField, 1024);
QX_LAYOUT_AT(CFutureRspExchangeField, ExchangeNo, 0);
QX_LAYOUT_AT(CFutureRspExchangeField, ExchangeName, 256);
QX_LAYOUT_AT(CFutureRspExchangeField, SettleType, 512);
QX_LAYOUT_AT(CFutureRspExchangeField, NameEN, 768);

// Strategy query answer; byte for byte the instrument layout, doubles typed as prices.
struct CFutureRspStrategyField {
    // The offsets match the instrument answer only because both price and double types are 8 bytes
    // with 8-byte alignment, as both sets of checks show. The two records are separate types, so a
    // change to one must be repeated in the other to keep the match.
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
    // DotNum and LowerTick are ints at 2840 and 2844. DotNumCarry occupies 2848 to 2852, and four
    // padding bytes then put UpperTickCarry at 2856.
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
    // The nine text slots from ExchangeSub through OptionStyle run from 3704 to 3704 + 9 × 256 =
    // 6008. 6008 = 751 × 8, so no tail padding is added.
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
QX_LAYOUT_SIZE(CFutureRspStrategyField, 6008);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityCode, 0);
QX_LAYOUT_AT(CFutureRspStrategyField, ExchangeNo, 256);
QX_LAYOUT_AT(CFutureRspStrategyField, ContractNo, 512);
QX_LAYOUT_AT(CFutureRspStrategyField, ContractFName, 768);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityNo, 1024);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityFName, 1280);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityType, 1536);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityFCurrencyNo, 1792);
QX_LAYOUT_AT(CFutureRspStrategyField, CurrencyFName, 2048);
QX_LAYOUT_AT(CFutureRspStrategyField, ProductDot, 2304);
QX_LAYOUT_AT(CFutureRspStrategyField, UpperTick, 2312);
QX_LAYOUT_AT(CFutureRspStrategyField, ExchangeName, 2320);
QX_LAYOUT_AT(CFutureRspStrategyField, LastSettlePrice, 2576);
QX_LAYOUT_AT(CFutureRspStrategyField, TradeMonth, 2584);
QX_LAYOUT_AT(CFutureRspStrategyField, DotNum, 2840);
QX_LAYOUT_AT(CFutureRspStrategyField, LowerTick, 2844);
QX_LAYOUT_AT(CFutureRspStrategyField, DotNumCarry, 2848);
QX_LAYOUT_AT(CFutureRspStrategyField, UpperTickCarry, 2856);
QX_LAYOUT_AT(CFutureRspStrategyField, FirstNoticeDay, 2864);
QX_LAYOUT_AT(CFutureRspStrategyField, FreezenPercent, 3120);
QX_LAYOUT_AT(CFutureRspStrategyField, FreezenMoney, 3128);
QX_LAYOUT_AT(CFutureRspStrategyField, FeeMoney, 3136);
QX_LAYOUT_AT(CFutureRspStrategyField, FeePercent, 3144);
QX_LAYOUT_AT(CFutureRspStrategyField, PriceStrike, 3152);
QX_LAYOUT_AT(CFutureRspStrategyField, ProductDotStrike, 3160);
QX_LAYOUT_AT(CFutureRspStrategyField, UpperTickStrike, 3168);
QX_LAYOUT_AT(CFutureRspStrategyField, LastTradeDay, 3176);
QX_LAYOUT_AT(CFutureRspStrategyField, LastUpdateDay, 3432);
QX_LAYOUT_AT(CFutureRspStrategyField, CriticalPrice, 3688);
QX_LAYOUT_AT(CFutureRspStrategyField, CriticalMinChangedPrice, 3696);
QX_LAYOUT_AT(CFutureRspStrategyField, ExchangeSub, 3704);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionType, 3960);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionMonth, 4216);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionStrikePrice, 4472);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionCommodityNo, 4728);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionContractNo, 4984);
QX_LAYOUT_AT(CFutureRspStrategyField, ContractFNameEN, 5240);
QX_LAYOUT_AT(CFutureRspStrategyField, CommodityFNameEN, 5496);
QX_LAYOUT_AT(CFutureRspStrategyField, OptionStyle, 5752);

// Commodity query answer.
struct CFutureRspCommodityField {
    // LowerTick here is an 8-byte double at 1800, but in the instrument and strategy answers
    // LowerTick is an int at 2844. Code that reads both records by that name must convert between
    // the two types.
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
    // DotNum and StrikeCommodityId occupy 1816 to 1824 together, so OptionStyle starts at 1824
    // with no gap. The record ends at 2592 = 324 × 8.
    TQXIntType    DotNum;
    TQXIntType    StrikeCommodityId;
    TQXStringType OptionStyle;
    // ExchangeNo2 is a separate text slot at 2080, apart from ExchangeNo at 256.
    TQXStringType ExchangeNo2;
    TQXStringType IsSFuture;
};
QX_LAYOUT_SIZE(CFutureRspCommodityField, 2592);
QX_LAYOUT_AT(CFutureRspCommodityField, CommodityNo, 0);
QX_LAYOUT_AT(CFutureRspCommodityField, ExchangeNo, 256);
QX_LAYOUT_AT(CFutureRspCommodityField, CommodityType, 512);
QX_LAYOUT_AT(CFutureRspCommodityField, Name, 768);
QX_LAYOUT_AT(CFutureRspCommodityField, Enabled, 1024);
QX_LAYOUT_AT(CFutureRspCommodityField, RegDate, 1280);
QX_LAYOUT_AT(CFutureRspCommodityField, CurrencyNo, 1536);
QX_LAYOUT_AT(CFutureRspCommodityField, ProductDot, 1792);
QX_LAYOUT_AT(CFutureRspCommodityField, LowerTick, 1800);
QX_LAYOUT_AT(CFutureRspCommodityField, UpperTick, 1808);
QX_LAYOUT_AT(CFutureRspCommodityField, DotNum, 1816);
QX_LAYOUT_AT(CFutureRspCommodityField, StrikeCommodityId, 1820);
QX_LAYOUT_AT(CFutureRspCommodityField, OptionStyle, 1824);
QX_LAYOUT_AT(CFutureRspCommodityField, ExchangeNo2, 2080);
QX_LAYOUT_AT(CFutureRspCommodityField, IsSFuture, 2336);

// Instrument query answer.
struct CFutureRspInstrumentField {
    // This record uses TQXDoubleType where the strategy answer uses TQXPriceType, yet the checks
    // give both records the same offsets up to the end at 6008.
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
    // UpperTickCarry lands at 2856 only because of the four padding bytes after DotNumCarry (2848
    // to 2852). Removing one of the three ints before it would remove that gap.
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
QX_LAYOUT_SIZE(CFutureRspInstrumentField, 6008);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityCode, 0);
QX_LAYOUT_AT(CFutureRspInstrumentField, ExchangeNo, 256);
QX_LAYOUT_AT(CFutureRspInstrumentField, ContractNo, 512);
QX_LAYOUT_AT(CFutureRspInstrumentField, ContractFName, 768);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityNo, 1024);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityFName, 1280);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityType, 1536);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityFCurrencyNo, 1792);
QX_LAYOUT_AT(CFutureRspInstrumentField, CurrencyFName, 2048);
QX_LAYOUT_AT(CFutureRspInstrumentField, ProductDot, 2304);
QX_LAYOUT_AT(CFutureRspInstrumentField, UpperTick, 2312);
QX_LAYOUT_AT(CFutureRspInstrumentField, ExchangeName, 2320);
QX_LAYOUT_AT(CFutureRspInstrumentField, LastSettlePrice, 2576);
QX_LAYOUT_AT(CFutureRspInstrumentField, TradeMonth, 2584);
QX_LAYOUT_AT(CFutureRspInstrumentField, DotNum, 2840);
QX_LAYOUT_AT(CFutureRspInstrumentField, LowerTick, 2844);
QX_LAYOUT_AT(CFutureRspInstrumentField, DotNumCarry, 2848);
QX_LAYOUT_AT(CFutureRspInstrumentField, UpperTickCarry, 2856);
QX_LAYOUT_AT(CFutureRspInstrumentField, FirstNoticeDay, 2864);
QX_LAYOUT_AT(CFutureRspInstrumentField, FreezenPercent, 3120);
QX_LAYOUT_AT(CFutureRspInstrumentField, FreezenMoney, 3128);
QX_LAYOUT_AT(CFutureRspInstrumentField, FeeMoney, 3136);
QX_LAYOUT_AT(CFutureRspInstrumentField, FeePercent, 3144);
QX_LAYOUT_AT(CFutureRspInstrumentField, PriceStrike, 3152);
QX_LAYOUT_AT(CFutureRspInstrumentField, ProductDotStrike, 3160);
QX_LAYOUT_AT(CFutureRspInstrumentField, UpperTickStrike, 3168);
QX_LAYOUT_AT(CFutureRspInstrumentField, LastTradeDay, 3176);
QX_LAYOUT_AT(CFutureRspInstrumentField, LastUpdateDay, 3432);
QX_LAYOUT_AT(CFutureRspInstrumentField, CriticalPrice, 3688);
QX_LAYOUT_AT(CFutureRspInstrumentField, CriticalMinChangedPrice, 3696);
QX_LAYOUT_AT(CFutureRspInstrumentField, ExchangeSub, 3704);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionType, 3960);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionMonth, 4216);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionStrikePrice, 4472);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionCommodityNo, 4728);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionContractNo, 4984);
QX_LAYOUT_AT(CFutureRspInstrumentField, ContractFNameEN, 5240);
QX_LAYOUT_AT(CFutureRspInstrumentField, CommodityFNameEN, 5496);
QX_LAYOUT_AT(CFutureRspInstrumentField, OptionStyle, 5752);

// Exchange summer/winter time query answer.
struct CFutureRspExchangeTimeField {
    // There are five text slots, 1280 bytes. Year, SummerBegin and WinterBegin are text at 0, 256
    // and 512.
    TQXStringType Year;
    TQXStringType SummerBegin;
    TQXStringType WinterBegin;
    TQXStringType ExchangeNo;
    TQXStringType Name;
};
QX_LAYOUT_SIZE(CFutureRspExchangeTimeField, 1280);
QX_LAYOUT_AT(CFutureRspExchangeTimeField, Year, 0);
QX_LAYOUT_AT(CFutureRspExchangeTimeField, SummerBegin, 256);
QX_LAYOUT_AT(CFutureRspExchangeTimeField, WinterBegin, 512);
QX_LAYOUT_AT(CFutureRspExchangeTimeField, ExchangeNo, 768);
QX_LAYOUT_AT(CFutureRspExchangeTimeField, Name, 1024);

// Commodity trading-time query answer.
struct CFutureRspCommodityTimeField {
    // There are nine text slots, 2304 bytes. CommodityNo sits at 1280 and ExchangeNo at 1792, in
    // the reverse order of the matching query fields.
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
QX_LAYOUT_SIZE(CFutureRspCommodityTimeField, 2304);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, CrossTrade, 0);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, Stage, 256);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, Summer, 512);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, Opendate, 768);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, Closingdate, 1024);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, CommodityNo, 1280);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, ComName, 1536);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, ExchangeNo, 1792);
QX_LAYOUT_AT(CFutureRspCommodityTimeField, ExName, 2048);

// Strategy-detail query answer.
struct CFutureRspStrategyDetailField {
    TQXStringType StartegyCommodityNo;
    TQXStringType StartegyContractNo;
    TQXStringType Price;
    // LegNum occupies 768 to 772, so LastTradeDate, which is text, starts at 772, off the 256
    // grid. SeqId then sits at 1028, and CommodityNo begins at 1032.
    TQXIntType    LegNum;
    TQXStringType LastTradeDate;
    TQXIntType    SeqId;
    TQXStringType CommodityNo;
    TQXStringType ContractNo;
    TQXStringType Direct;
    TQXIntType    Quantity;
    TQXStringType Model;
    TQXStringType ModifyDate;
    // OrderMethod runs from 2316 to 2572. PriceTolerance needs 8-byte alignment, so four padding
    // bytes put it at 2576.
    TQXStringType OrderMethod;
    TQXPriceType  PriceTolerance;
    TQXPriceType  PriceParam;
    // SuportQuantity, MinMove and TimerOrder fill 2592 to 2604. After that, ints and text slots
    // alternate. Each int lands on a multiple of 4 because 256 is also a multiple of 4; for
    // example, TimerOrderPrice sits at 2604 + 256 = 2860.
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
    // SafeDeep and MainRange occupy 3896 to 3904. 3904 = 488 × 8, so the record needs no tail
    // padding despite its two 8-byte members.
    TQXIntType    SafeDeep;
    TQXIntType    MainRange;
};
// 3904 bytes is the sum of 15 text slots (3840), 13 ints (52), two 8-byte prices (16) and one
// 4-byte gap before PriceTolerance.
QX_LAYOUT_SIZE(CFutureRspStrategyDetailField, 3904);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, StartegyCommodityNo, 0);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, StartegyContractNo, 256);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, Price, 512);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, LegNum, 768);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, LastTradeDate, 772);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, SeqId, 1028);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, CommodityNo, 1032);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, ContractNo, 1288);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, Direct, 1544);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, Quantity, 1800);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, Model, 1804);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, ModifyDate, 2060);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, OrderMethod, 2316);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, PriceTolerance, 2576);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, PriceParam, 2584);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, SuportQuantity, 2592);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, MinMove, 2596);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerOrder, 2600);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerOrderBeyondNum, 2604);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerOrderPrice, 2860);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerOrderPriceBeyondNum, 2864);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerOrderPriceTriggerNum, 3120);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, ZhiSunOrder, 3376);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, ZhiSunOrderBeyondNum, 3380);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerPingCang, 3636);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, TimerPingCangBeyondNum, 3640);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, SafeDeep, 3896);
QX_LAYOUT_AT(CFutureRspStrategyDetailField, MainRange, 3900);

}  // namespace Quexlink


#endif  // QX_TD_QXFUTURESTRUCT_H
