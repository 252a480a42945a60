// Records exchanged with the market-data library, with compile-time checks of their layout.
#pragma once

#include <cstddef>

#include "../layout_check.h"
#include "QXDataType.h"

// The library was compiled against exactly these layouts: a field that drifts in
// width or place would silently garble every record crossing the boundary.

namespace QXMARKET {

// Login request.
struct CMarketReqUserLoginField {
    // Every field is a 256-byte text field with no alignment needs, so there is no padding and
    // field k sits at offset k*256.
    TQXStringType UserId;
    TQXStringType UserPwd;
    TQXStringType UserType;
    TQXStringType MacAddress;
    TQXStringType ComputerName;
    TQXStringType SoftwareName;
    TQXStringType SoftwareVersion;
    TQXStringType AuthorCode;
    TQXStringType ErrorDescription;
    // The tenth text field, at 9*256 = 2304.
    TQXStringType BrokerIDForMarketPrice;
};
// Ten 256-byte fields give 10*256 = 2560 bytes.
static_assert(sizeof(CMarketReqUserLoginField) == 2560, "CMarketReqUserLoginField size");
QX_LAYOUT_AT(CMarketReqUserLoginField, UserId, 0);
QX_LAYOUT_AT(CMarketReqUserLoginField, UserPwd, 256);
QX_LAYOUT_AT(CMarketReqUserLoginField, UserType, 512);
QX_LAYOUT_AT(CMarketReqUserLoginField, MacAddress, 768);
QX_LAYOUT_AT(CMarketReqUserLoginField, ComputerName, 1024);
QX_LAYOUT_AT(CMarketReqUserLoginField, SoftwareName, 1280);
QX_LAYOUT_AT(CMarketReqUserLoginField, SoftwareVersion, 1536);
QX_LAYOUT_AT(CMarketReqUserLoginField, AuthorCode, 1792);
QX_LAYOUT_AT(CMarketReqUserLoginField, ErrorDescription, 2048);
QX_LAYOUT_AT(CMarketReqUserLoginField, BrokerIDForMarketPrice, 2304);

// Broker-data request for one contract.
struct CMarketReqBrokerDataField {
    // Contract code as text, at offset 0.
    TQXStringType ContCode;
    TQXStringType ErrorDescription;
};
// Two text fields give 2*256 = 512 bytes.
static_assert(sizeof(CMarketReqBrokerDataField) == 512, "CMarketReqBrokerDataField size");
QX_LAYOUT_AT(CMarketReqBrokerDataField, ContCode, 0);
QX_LAYOUT_AT(CMarketReqBrokerDataField, ErrorDescription, 256);

// Quote subscription; MarketCount leading MarketTrcode slots hold codes, the rest stay zero.
struct CMarketReqMarketDataField {
    // Single-byte fields at offsets 0 and 1. The reference module fills them with get_CHAR.
    TQXCharType MarketType;
    TQXCharType SubscMode;
    // Char arrays need no alignment, so ExchangeCode starts right after the two chars, at offset
    // 2.
    TQXStringType ExchangeCode;
    // An int needs 4-byte alignment. ExchangeCode ends at 2+256 = 258, so two padding bytes put
    // MarketCount at 260.
    TQXIntType MarketCount;
    // Fifty 256-byte code slots starting at 260+4 = 264. Only the first MarketCount slots are read
    // as codes.
    char MarketTrcode[50][256];
    // 264 + 50*256 = 264 + 12800 = 13064.
    TQXStringType ErrorDescription;
};
// 13064 + 256 = 13320. That is a multiple of the 4-byte int alignment, so there is no tail
// padding.
static_assert(sizeof(CMarketReqMarketDataField) == 13320, "CMarketReqMarketDataField size");
QX_LAYOUT_AT(CMarketReqMarketDataField, MarketType, 0);
QX_LAYOUT_AT(CMarketReqMarketDataField, SubscMode, 1);
QX_LAYOUT_AT(CMarketReqMarketDataField, ExchangeCode, 2);
// Checks the two padding bytes after ExchangeCode.
QX_LAYOUT_AT(CMarketReqMarketDataField, MarketCount, 260);
// The slots start right after the 4-byte count.
QX_LAYOUT_AT(CMarketReqMarketDataField, MarketTrcode, 264);
QX_LAYOUT_AT(CMarketReqMarketDataField, ErrorDescription, 13064);

// Error record passed with responses.
struct CMarketRspInfoField {
    // ErrorID comes first, at offset 0.
    TQXIntType ErrorID;
    // Text directly after the 4-byte int, at offset 4.
    TQXStringType ErrorMsg;
};
// 4 + 256 = 260, a multiple of 4, so there is no tail padding.
static_assert(sizeof(CMarketRspInfoField) == 260, "CMarketRspInfoField size");
QX_LAYOUT_AT(CMarketRspInfoField, ErrorID, 0);
QX_LAYOUT_AT(CMarketRspInfoField, ErrorMsg, 4);

// Answer to a quote subscription.
struct CMarketRspMarketDataField {
    // All three fields are chars, so there is no padding and the record is 1+1+256 = 258 bytes.
    TQXCharType MarketType;
    TQXCharType SubscMode;
    TQXStringType ExchangeCode;
};
// Unlike the request record, no int follows ExchangeCode, so the size stays at 258 rather than
// rounding to a multiple of 4.
static_assert(sizeof(CMarketRspMarketDataField) == 258, "CMarketRspMarketDataField size");
QX_LAYOUT_AT(CMarketRspMarketDataField, MarketType, 0);
QX_LAYOUT_AT(CMarketRspMarketDataField, SubscMode, 1);
QX_LAYOUT_AT(CMarketRspMarketDataField, ExchangeCode, 2);

// Broker data of one contract.
struct CMarketRtnBrokerDataField {
    // A single 4096-byte buffer; its size is fixed by TQXBrokerType.
    TQXBrokerType BrokerData;
};
static_assert(sizeof(CMarketRtnBrokerDataField) == 4096, "CMarketRtnBrokerDataField size");
QX_LAYOUT_AT(CMarketRtnBrokerDataField, BrokerData, 0);

// Trade date push.
struct CMarketRtnTradeDateField {
    // Both fields are text, at 0 and 256.
    TQXStringType TradeDate;
    TQXStringType TradeProduct;
};
// Two text fields give 2*256 = 512 bytes.
static_assert(sizeof(CMarketRtnTradeDateField) == 512, "CMarketRtnTradeDateField size");
QX_LAYOUT_AT(CMarketRtnTradeDateField, TradeDate, 0);
QX_LAYOUT_AT(CMarketRtnTradeDateField, TradeProduct, 256);

// Quote with ten depth levels; every value is text.
struct CMarketRtnMarketDataField {
    // Every value, prices and volumes included, is 256-byte text. Field k is at k*256, with no
    // padding.
    TQXStringType ExchangeCode;
    TQXStringType TreatyCode;
    TQXStringType BuyPrice;
    TQXStringType BuyNumber;
    TQXStringType SalePrice;
    TQXStringType SaleNumber;
    TQXStringType CurrPrice;
    TQXStringType CurrNumber;
    TQXStringType High;
    TQXStringType Low;
    TQXStringType Open;
    TQXStringType IntradaySettlePrice;
    TQXStringType Close;
    // Time is the fourteenth field, at 13*256 = 3328.
    TQXStringType Time;
    TQXStringType FilledNum;
    TQXStringType HoldNum;
    TQXStringType BuyPrice2;
    TQXStringType BuyPrice3;
    TQXStringType BuyPrice4;
    TQXStringType BuyPrice5;
    TQXStringType BuyNumber2;
    TQXStringType BuyNumber3;
    TQXStringType BuyNumber4;
    TQXStringType BuyNumber5;
    TQXStringType SalePrice2;
    TQXStringType SalePrice3;
    TQXStringType SalePrice4;
    TQXStringType SalePrice5;
    TQXStringType SaleNumber2;
    TQXStringType SaleNumber3;
    TQXStringType SaleNumber4;
    TQXStringType SaleNumber5;
    TQXStringType HideBuyPrice;
    TQXStringType HideBuyNumber;
    TQXStringType HideSalePrice;
    TQXStringType HideSaleNumber;
    TQXStringType LimitDownPrice;
    TQXStringType LimitUpPrice;
    // TradeDay is text here, unlike the 4-byte date in the snapshot record, at 38*256 = 9728.
    TQXStringType TradeDay;
    TQXStringType BuyPrice6;
    TQXStringType BuyPrice7;
    TQXStringType BuyPrice8;
    TQXStringType BuyPrice9;
    TQXStringType BuyPrice10;
    TQXStringType BuyNumber6;
    TQXStringType BuyNumber7;
    TQXStringType BuyNumber8;
    TQXStringType BuyNumber9;
    TQXStringType BuyNumber10;
    TQXStringType SalePrice6;
    TQXStringType SalePrice7;
    TQXStringType SalePrice8;
    TQXStringType SalePrice9;
    TQXStringType SalePrice10;
    TQXStringType SaleNumber6;
    TQXStringType SaleNumber7;
    TQXStringType SaleNumber8;
    TQXStringType SaleNumber9;
    TQXStringType SaleNumber10;
    TQXStringType TradeFlag;
    TQXStringType DataTimestamp;
    TQXStringType DataSourceId;
    TQXStringType CanSellVol;
    TQXStringType QuoteType;
    TQXStringType AggressorSide;
    // PreSettlementPrice is the sixty-sixth field, at 65*256 = 16640.
    TQXStringType PreSettlementPrice;
};
// Sixty-six text fields give 66*256 = 16896 bytes.
static_assert(sizeof(CMarketRtnMarketDataField) == 16896, "CMarketRtnMarketDataField size");
QX_LAYOUT_AT(CMarketRtnMarketDataField, ExchangeCode, 0);
QX_LAYOUT_AT(CMarketRtnMarketDataField, TreatyCode, 256);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice, 512);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber, 768);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice, 1024);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber, 1280);
QX_LAYOUT_AT(CMarketRtnMarketDataField, CurrPrice, 1536);
QX_LAYOUT_AT(CMarketRtnMarketDataField, CurrNumber, 1792);
QX_LAYOUT_AT(CMarketRtnMarketDataField, High, 2048);
QX_LAYOUT_AT(CMarketRtnMarketDataField, Low, 2304);
QX_LAYOUT_AT(CMarketRtnMarketDataField, Open, 2560);
QX_LAYOUT_AT(CMarketRtnMarketDataField, IntradaySettlePrice, 2816);
QX_LAYOUT_AT(CMarketRtnMarketDataField, Close, 3072);
// 13*256 = 3328.
QX_LAYOUT_AT(CMarketRtnMarketDataField, Time, 3328);
QX_LAYOUT_AT(CMarketRtnMarketDataField, FilledNum, 3584);
QX_LAYOUT_AT(CMarketRtnMarketDataField, HoldNum, 3840);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice2, 4096);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice3, 4352);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice4, 4608);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice5, 4864);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber2, 5120);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber3, 5376);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber4, 5632);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber5, 5888);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice2, 6144);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice3, 6400);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice4, 6656);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice5, 6912);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber2, 7168);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber3, 7424);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber4, 7680);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber5, 7936);
QX_LAYOUT_AT(CMarketRtnMarketDataField, HideBuyPrice, 8192);
QX_LAYOUT_AT(CMarketRtnMarketDataField, HideBuyNumber, 8448);
QX_LAYOUT_AT(CMarketRtnMarketDataField, HideSalePrice, 8704);
QX_LAYOUT_AT(CMarketRtnMarketDataField, HideSaleNumber, 8960);
QX_LAYOUT_AT(CMarketRtnMarketDataField, LimitDownPrice, 9216);
QX_LAYOUT_AT(CMarketRtnMarketDataField, LimitUpPrice, 9472);
// 38*256 = 9728.
QX_LAYOUT_AT(CMarketRtnMarketDataField, TradeDay, 9728);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice6, 9984);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice7, 10240);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice8, 10496);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice9, 10752);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyPrice10, 11008);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber6, 11264);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber7, 11520);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber8, 11776);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber9, 12032);
QX_LAYOUT_AT(CMarketRtnMarketDataField, BuyNumber10, 12288);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice6, 12544);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice7, 12800);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice8, 13056);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice9, 13312);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SalePrice10, 13568);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber6, 13824);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber7, 14080);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber8, 14336);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber9, 14592);
QX_LAYOUT_AT(CMarketRtnMarketDataField, SaleNumber10, 14848);
QX_LAYOUT_AT(CMarketRtnMarketDataField, TradeFlag, 15104);
QX_LAYOUT_AT(CMarketRtnMarketDataField, DataTimestamp, 15360);
QX_LAYOUT_AT(CMarketRtnMarketDataField, DataSourceId, 15616);
QX_LAYOUT_AT(CMarketRtnMarketDataField, CanSellVol, 15872);
QX_LAYOUT_AT(CMarketRtnMarketDataField, QuoteType, 16128);
QX_LAYOUT_AT(CMarketRtnMarketDataField, AggressorSide, 16384);
// 65*256 = 16640, the last text field before the record ends.
QX_LAYOUT_AT(CMarketRtnMarketDataField, PreSettlementPrice, 16640);

// Quote snapshot with typed prices and volumes.
struct CMarketRtnSnapDataField {
    // Two text fields take 512 bytes. 512 is a multiple of 8, so the first double starts with no
    // padding.
    TQXStringType ExchangeCode;
    TQXStringType TreatyCode;
    // Prices are doubles and volumes 64-bit integers, each 8 bytes. That keeps every following
    // field at the next multiple of 8.
    TQXPriceType BuyPrice;
    TQXVolumeType BuyNumber;
    TQXPriceType SalePrice;
    TQXVolumeType SaleNumber;
    TQXPriceType CurrPrice;
    TQXVolumeType CurrNumber;
    // A 64-bit date-time, at 560 = 552 + 8.
    TQXDateTimeType Time;
    TQXVolumeType FilledNum;
    TQXVolumeType HoldNum;
    TQXPriceType BuyPrice2;
    TQXPriceType BuyPrice3;
    TQXPriceType BuyPrice4;
    TQXPriceType BuyPrice5;
    TQXVolumeType BuyNumber2;
    TQXVolumeType BuyNumber3;
    TQXVolumeType BuyNumber4;
    TQXVolumeType BuyNumber5;
    TQXPriceType SalePrice2;
    TQXPriceType SalePrice3;
    TQXPriceType SalePrice4;
    TQXPriceType SalePrice5;
    TQXVolumeType SaleNumber2;
    TQXVolumeType SaleNumber3;
    TQXVolumeType SaleNumber4;
    TQXVolumeType SaleNumber5;
    TQXPriceType HideBuyPrice;
    TQXVolumeType HideBuyNumber;
    TQXPriceType HideSalePrice;
    TQXVolumeType HideSaleNumber;
    // A 4-byte date at 744. The next double needs 8-byte alignment, so bytes 748 to 751 are
    // padding and BuyPrice6 starts at 752.
    TQXDateType TradeDay;
    TQXPriceType BuyPrice6;
    TQXPriceType BuyPrice7;
    TQXPriceType BuyPrice8;
    TQXPriceType BuyPrice9;
    TQXPriceType BuyPrice10;
    TQXVolumeType BuyNumber6;
    TQXVolumeType BuyNumber7;
    TQXVolumeType BuyNumber8;
    TQXVolumeType BuyNumber9;
    TQXVolumeType BuyNumber10;
    TQXPriceType SalePrice6;
    TQXPriceType SalePrice7;
    TQXPriceType SalePrice8;
    TQXPriceType SalePrice9;
    TQXPriceType SalePrice10;
    TQXVolumeType SaleNumber6;
    TQXVolumeType SaleNumber7;
    TQXVolumeType SaleNumber8;
    TQXVolumeType SaleNumber9;
    TQXVolumeType SaleNumber10;
    // Text at 912 = 904 + 8, directly after the last 8-byte volume.
    TQXStringType DataSourceId;
    // DataSourceId ends at 912 + 256 = 1168, a multiple of 8, so Turnover needs no padding.
    TQXPriceType Turnover;
};
// 1168 + 8 = 1176, a multiple of 8, so there is no tail padding.
static_assert(sizeof(CMarketRtnSnapDataField) == 1176, "CMarketRtnSnapDataField size");
QX_LAYOUT_AT(CMarketRtnSnapDataField, ExchangeCode, 0);
QX_LAYOUT_AT(CMarketRtnSnapDataField, TreatyCode, 256);
// Starts right after the two text fields, at 2*256 = 512.
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice, 512);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber, 520);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice, 528);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber, 536);
QX_LAYOUT_AT(CMarketRtnSnapDataField, CurrPrice, 544);
QX_LAYOUT_AT(CMarketRtnSnapDataField, CurrNumber, 552);
QX_LAYOUT_AT(CMarketRtnSnapDataField, Time, 560);
QX_LAYOUT_AT(CMarketRtnSnapDataField, FilledNum, 568);
QX_LAYOUT_AT(CMarketRtnSnapDataField, HoldNum, 576);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice2, 584);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice3, 592);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice4, 600);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice5, 608);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber2, 616);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber3, 624);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber4, 632);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber5, 640);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice2, 648);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice3, 656);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice4, 664);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice5, 672);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber2, 680);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber3, 688);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber4, 696);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber5, 704);
QX_LAYOUT_AT(CMarketRtnSnapDataField, HideBuyPrice, 712);
QX_LAYOUT_AT(CMarketRtnSnapDataField, HideBuyNumber, 720);
QX_LAYOUT_AT(CMarketRtnSnapDataField, HideSalePrice, 728);
QX_LAYOUT_AT(CMarketRtnSnapDataField, HideSaleNumber, 736);
// TradeDay keeps 744, then the checked gap before 752.
QX_LAYOUT_AT(CMarketRtnSnapDataField, TradeDay, 744);
// Checks the 4 padding bytes after the 4-byte TradeDay.
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice6, 752);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice7, 760);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice8, 768);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice9, 776);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyPrice10, 784);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber6, 792);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber7, 800);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber8, 808);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber9, 816);
QX_LAYOUT_AT(CMarketRtnSnapDataField, BuyNumber10, 824);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice6, 832);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice7, 840);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice8, 848);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice9, 856);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SalePrice10, 864);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber6, 872);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber7, 880);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber8, 888);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber9, 896);
QX_LAYOUT_AT(CMarketRtnSnapDataField, SaleNumber10, 904);
QX_LAYOUT_AT(CMarketRtnSnapDataField, DataSourceId, 912);
// 912 + 256 = 1168.
QX_LAYOUT_AT(CMarketRtnSnapDataField, Turnover, 1168);
// These size checks pin the widths of the price and volume typedefs. If one of them changed, the
// offsets above would move.
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice) == 8, "CMarketRtnSnapDataField::BuyPrice is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber) == 8, "CMarketRtnSnapDataField::BuyNumber is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice) == 8, "CMarketRtnSnapDataField::SalePrice is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber) == 8, "CMarketRtnSnapDataField::SaleNumber is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::CurrPrice) == 8, "CMarketRtnSnapDataField::CurrPrice is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::CurrNumber) == 8, "CMarketRtnSnapDataField::CurrNumber is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::Time) == 8, "CMarketRtnSnapDataField::Time is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::FilledNum) == 8, "CMarketRtnSnapDataField::FilledNum is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::HoldNum) == 8, "CMarketRtnSnapDataField::HoldNum is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice2) == 8, "CMarketRtnSnapDataField::BuyPrice2 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice3) == 8, "CMarketRtnSnapDataField::BuyPrice3 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice4) == 8, "CMarketRtnSnapDataField::BuyPrice4 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice5) == 8, "CMarketRtnSnapDataField::BuyPrice5 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber2) == 8, "CMarketRtnSnapDataField::BuyNumber2 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber3) == 8, "CMarketRtnSnapDataField::BuyNumber3 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber4) == 8, "CMarketRtnSnapDataField::BuyNumber4 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber5) == 8, "CMarketRtnSnapDataField::BuyNumber5 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice2) == 8, "CMarketRtnSnapDataField::SalePrice2 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice3) == 8, "CMarketRtnSnapDataField::SalePrice3 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice4) == 8, "CMarketRtnSnapDataField::SalePrice4 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice5) == 8, "CMarketRtnSnapDataField::SalePrice5 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber2) == 8, "CMarketRtnSnapDataField::SaleNumber2 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber3) == 8, "CMarketRtnSnapDataField::SaleNumber3 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber4) == 8, "CMarketRtnSnapDataField::SaleNumber4 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber5) == 8, "CMarketRtnSnapDataField::SaleNumber5 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::HideBuyPrice) == 8, "CMarketRtnSnapDataField::HideBuyPrice is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::HideBuyNumber) == 8, "CMarketRtnSnapDataField::HideBuyNumber is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::HideSalePrice) == 8, "CMarketRtnSnapDataField::HideSalePrice is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::HideSaleNumber) == 8, "CMarketRtnSnapDataField::HideSaleNumber is 8 bytes");
// TradeDay is the only 4-byte field. Its width decides the padding before BuyPrice6.
static_assert(sizeof(CMarketRtnSnapDataField::TradeDay) == 4, "CMarketRtnSnapDataField::TradeDay is 4 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice6) == 8, "CMarketRtnSnapDataField::BuyPrice6 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice7) == 8, "CMarketRtnSnapDataField::BuyPrice7 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice8) == 8, "CMarketRtnSnapDataField::BuyPrice8 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice9) == 8, "CMarketRtnSnapDataField::BuyPrice9 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyPrice10) == 8, "CMarketRtnSnapDataField::BuyPrice10 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber6) == 8, "CMarketRtnSnapDataField::BuyNumber6 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber7) == 8, "CMarketRtnSnapDataField::BuyNumber7 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber8) == 8, "CMarketRtnSnapDataField::BuyNumber8 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber9) == 8, "CMarketRtnSnapDataField::BuyNumber9 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::BuyNumber10) == 8, "CMarketRtnSnapDataField::BuyNumber10 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice6) == 8, "CMarketRtnSnapDataField::SalePrice6 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice7) == 8, "CMarketRtnSnapDataField::SalePrice7 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice8) == 8, "CMarketRtnSnapDataField::SalePrice8 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice9) == 8, "CMarketRtnSnapDataField::SalePrice9 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SalePrice10) == 8, "CMarketRtnSnapDataField::SalePrice10 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber6) == 8, "CMarketRtnSnapDataField::SaleNumber6 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber7) == 8, "CMarketRtnSnapDataField::SaleNumber7 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber8) == 8, "CMarketRtnSnapDataField::SaleNumber8 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber9) == 8, "CMarketRtnSnapDataField::SaleNumber9 is 8 bytes");
static_assert(sizeof(CMarketRtnSnapDataField::SaleNumber10) == 8, "CMarketRtnSnapDataField::SaleNumber10 is 8 bytes");
// Turnover is the last 8-byte field, and its width sets the record's 1176-byte size.
static_assert(sizeof(CMarketRtnSnapDataField::Turnover) == 8, "CMarketRtnSnapDataField::Turnover is 8 bytes");

// One trade.
struct CMarketRtnDealDataField {
    // Two text fields take bytes 0 to 511, then an 8-byte price at 512 and a volume at 520.
    TQXStringType ExchangeCode;
    TQXStringType TreatyCode;
    TQXPriceType TradePrice;
    TQXVolumeType TradeVol;
    // Two single-byte flags at 528 and 529. The 8-byte DateTimestamp then needs alignment, so 530
    // rounds up to 536 with six padding bytes.
    TQXCharType AggressorSide;
    TQXCharType TradeFlag;
    TQXDateTimeType DateTimestamp;
    // A 512-byte text buffer of type TQXStringExtendType, at 536 + 8 = 544.
    TQXStringExtendType Extends;
};
// 544 + 512 = 1056, a multiple of 8, so there is no tail padding.
static_assert(sizeof(CMarketRtnDealDataField) == 1056, "CMarketRtnDealDataField size");
QX_LAYOUT_AT(CMarketRtnDealDataField, ExchangeCode, 0);
QX_LAYOUT_AT(CMarketRtnDealDataField, TreatyCode, 256);
QX_LAYOUT_AT(CMarketRtnDealDataField, TradePrice, 512);
QX_LAYOUT_AT(CMarketRtnDealDataField, TradeVol, 520);
QX_LAYOUT_AT(CMarketRtnDealDataField, AggressorSide, 528);
QX_LAYOUT_AT(CMarketRtnDealDataField, TradeFlag, 529);
// Checks the six padding bytes after the two flags.
QX_LAYOUT_AT(CMarketRtnDealDataField, DateTimestamp, 536);
QX_LAYOUT_AT(CMarketRtnDealDataField, Extends, 544);
static_assert(sizeof(CMarketRtnDealDataField::TradePrice) == 8, "CMarketRtnDealDataField::TradePrice is 8 bytes");
static_assert(sizeof(CMarketRtnDealDataField::TradeVol) == 8, "CMarketRtnDealDataField::TradeVol is 8 bytes");
static_assert(sizeof(CMarketRtnDealDataField::DateTimestamp) == 8, "CMarketRtnDealDataField::DateTimestamp is 8 bytes");

// Daily statistics of a contract.
struct CMarketRtnStatisticsDataField {
    // Two text fields, then eight doubles at 512 to 568 and two 64-bit volumes at 576 and 584.
    TQXStringType ExchangeCode;
    TQXStringType TreatyCode;
    TQXPriceType HighPrice;
    TQXPriceType LowPrice;
    TQXPriceType OpenPrice;
    TQXPriceType ClosePrice;
    TQXPriceType TySettlePrice;
    TQXPriceType IntradaySettlePrice;
    TQXPriceType HighLimit;
    TQXPriceType LowLimit;
    TQXVolumeType Position;
    TQXVolumeType PrePosition;
    // Two single-byte flags at 592 and 593. The 8-byte DateTimestamp after them rounds up to 600,
    // leaving six padding bytes.
    TQXCharType OpenPrxBitFlag;
    TQXCharType SetlPrxBitFlag;
    TQXDateTimeType DateTimestamp;
    // Text at 600 + 8 = 608.
    TQXStringType DataSourceId;
};
// 608 + 256 = 864, a multiple of 8, so there is no tail padding.
static_assert(sizeof(CMarketRtnStatisticsDataField) == 864, "CMarketRtnStatisticsDataField size");
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, ExchangeCode, 0);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, TreatyCode, 256);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, HighPrice, 512);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, LowPrice, 520);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, OpenPrice, 528);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, ClosePrice, 536);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, TySettlePrice, 544);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, IntradaySettlePrice, 552);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, HighLimit, 560);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, LowLimit, 568);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, Position, 576);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, PrePosition, 584);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, OpenPrxBitFlag, 592);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, SetlPrxBitFlag, 593);
// Checks the padding after the two flags.
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, DateTimestamp, 600);
QX_LAYOUT_AT(CMarketRtnStatisticsDataField, DataSourceId, 608);
static_assert(sizeof(CMarketRtnStatisticsDataField::HighPrice) == 8, "CMarketRtnStatisticsDataField::HighPrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::LowPrice) == 8, "CMarketRtnStatisticsDataField::LowPrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::OpenPrice) == 8, "CMarketRtnStatisticsDataField::OpenPrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::ClosePrice) == 8, "CMarketRtnStatisticsDataField::ClosePrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::TySettlePrice) == 8, "CMarketRtnStatisticsDataField::TySettlePrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::IntradaySettlePrice) == 8, "CMarketRtnStatisticsDataField::IntradaySettlePrice is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::HighLimit) == 8, "CMarketRtnStatisticsDataField::HighLimit is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::LowLimit) == 8, "CMarketRtnStatisticsDataField::LowLimit is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::Position) == 8, "CMarketRtnStatisticsDataField::Position is 8 bytes");
static_assert(sizeof(CMarketRtnStatisticsDataField::PrePosition) == 8, "CMarketRtnStatisticsDataField::PrePosition is 8 bytes");
// DateTimestamp's 8 bytes put DataSourceId at 608, the offset checked above.
static_assert(sizeof(CMarketRtnStatisticsDataField::DateTimestamp) == 8, "CMarketRtnStatisticsDataField::DateTimestamp is 8 bytes");

}  // namespace QXMARKET

