// Field types of the market-data library's records.
#pragma once

#include <cstdint>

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

static_assert(sizeof(TQXStringType) == 256, "text fields are 256 bytes");
static_assert(sizeof(TQXVolumeType) == 8, "market volumes are 64-bit");
static_assert(sizeof(TQXDateType) == 4 && sizeof(TQXDateTimeType) == 8, "date widths");

}  // namespace QXMARKET
