// The futures service's reference data: its exchanges, currencies and version notes (the
// contracts are in contracts.h, which market data quotes too).
#pragma once

#include "standin/service/listing.h"

namespace standin {

const Listing& future_listing();

}  // namespace standin
