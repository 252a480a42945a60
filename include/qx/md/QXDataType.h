// Field types of the market-data library's records.
#pragma once

#include <cstdint>

#include "qx/layout_check.h"

namespace QXMARKET {

typedef char TQXCharType;
typedef char TQXStringType[256];
typedef char TQXStringExtendType[512];
typedef char TQXBrokerType[4096];
typedef int TQXIntType;
typedef std::int64_t TQXVolumeType;
typedef std::uint32_t TQXDateType;
typedef std::uint64_t TQXDateTimeType;
typedef double TQXPriceType;

// Text fields are 256 bytes, market volumes 64-bit, dates 32-bit and date-times 64-bit.
QX_LAYOUT_SIZE(TQXStringType, 256);
QX_LAYOUT_SIZE(TQXVolumeType, 8);
QX_LAYOUT_SIZE(TQXDateType, 4);
QX_LAYOUT_SIZE(TQXDateTimeType, 8);

}  // namespace QXMARKET
