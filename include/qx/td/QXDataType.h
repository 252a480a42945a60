// Field types of the trading library's records (futures and stock interfaces).
#pragma once

#include "qx/layout_check.h"

namespace Quexlink {

typedef char TQXCharType;
typedef char TQXStringType[256];
typedef int TQXIntType;
typedef int TQXVolumeType;
typedef double TQXDoubleType;
typedef double TQXPriceType;
typedef double TQXMoneyType;

// Text fields are 256 bytes, trading volumes 32-bit, prices doubles.
QX_LAYOUT_SIZE(TQXStringType, 256);
QX_LAYOUT_SIZE(TQXIntType, 4);
QX_LAYOUT_SIZE(TQXVolumeType, 4);
QX_LAYOUT_SIZE(TQXPriceType, 8);

}  // namespace Quexlink
