// Field types of the trading library's records (futures and stock interfaces).
#pragma once

namespace Quexlink {

typedef char TQXCharType;
typedef char TQXStringType[256];
typedef int TQXIntType;
typedef int TQXVolumeType;
typedef double TQXDoubleType;
typedef double TQXPriceType;
typedef double TQXMoneyType;

static_assert(sizeof(TQXStringType) == 256, "text fields are 256 bytes");
static_assert(sizeof(TQXIntType) == 4 && sizeof(TQXVolumeType) == 4, "trading volumes are 32-bit");
static_assert(sizeof(TQXPriceType) == 8, "prices are doubles");

}  // namespace Quexlink
