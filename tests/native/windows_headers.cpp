// Compile-only check for Windows: the text helper's windows.h first, then every library interface
// header, so a Windows macro that clashes with a library name fails here rather than in a module.
#include "qx/text.h"

#include "qx/md/QXMarketApi.h"
#include "qx/md/QXMarketStruct.h"
#include "qx/td/QXFutureApi.h"
#include "qx/td/QXFutureStruct.h"
#include "qx/td/QXStockApi.h"
