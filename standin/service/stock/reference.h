// The stock service's reference data: its exchanges, currencies and version notes (the stocks are
// in contracts.h, which market data quotes too).
#pragma once

#include "standin/service/listing.h"

namespace standin {

const Listing& stock_listing();

}  // namespace standin
