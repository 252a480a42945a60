"""The prose of docs/reference.md that the record tables cannot give: its introduction, the names of
the hooks' arguments, and what the stand-in libraries do with a request's keys and put in an
answer's. The keys themselves, their order and their types come from the tables
(docs/make_reference.py), which refuses a note naming a request, hook or key the tables lack.

A request's or hook's entry is (prose, {key: note}). A request key that the generic fill does not
read (the subscription's code list) has (its Python type, note) instead, as nothing else gives its
type. In prose and notes, a `reqName` or `onName` of the same module becomes a link.
"""

TITLE = "# Requests and hooks: a reference"

GENERATED = (
    "<!-- Written by docs/make_reference.py from the record tables and lists the modules are built from, the "
    "installed modules and docs/reference_notes.py; do not edit: change those, then run `{regenerate}`. -->"
)

SECTIONS = [
    ("reading", "Reading this reference"),
    ("error-dict", "The error dict"),
    ("order-states", "Order states of the stand-ins"),
]
ERROR_SECTION = "error-dict"

SECTION_TEXT = {
    "reading": """\
Every request and every hook of the three modules, each with the keys of its dict in the order of
the library's record and the Python type of each. It is written from the record tables the modules
are built from, so the keys and types are exactly those the modules read and deliver. Where the
stand-in libraries check a value or fill a field in a way worth knowing, the last column says so; a
real service answers in its own way.

**Requests.** `api.reqName(req, reqid)`: `req` is a dict and `reqid` an int that every answer to
the request carries back, both given by position. The keys are those of the request's table,
spelled as shown; a key the table does not list is ignored, and a key left out leaves its field
empty (empty text, 0, the zero byte), so a query with nothing to filter takes `{{}}`. A value's type:

- str: text, also where the text holds a number (`"OrderQty": "2"`, `"OrderPrice": "70.50"`);
  bytes and bytearray are taken too. At most {text_bytes} bytes of its UTF-8 form reach the
  library; longer text is cut.
- int: an int from -2**31 to 2**31 - 1 (a float is refused).
- str, one character: a str of one character, such as `"1"`; `"\\x00"` is the zero byte.
- The paging keys differ: the futures trade query's `maxItemNumOnePage` is text (`"50"`), the
  instrument queries' `PageIndex` an int (`1`).

A value of another type raises (RuntimeError; ValueError for a one-character value) and nothing is
sent; the README gives each type's rules in full. A request returns the library's result: a bool,
True when the library took the request (its answer comes in the hooks), except `reqMarketData`,
which returns the library's int.

**Hooks.** Define in your subclass the hooks you need; the others do nothing. The library calls
them on its own threads with the arguments by position, in the order shown (the names are this
reference's; yours may differ). A `data` dict has one key per field of its table, in that order,
every key present: text as str (numbers the library holds as text included, such as a fill's
`FilledPrice`), integers as int, floating-point numbers as float, one-character fields as a str of
one character (`"\\x00"` for the zero byte). When the library passes no record the dict is empty:
a query refused, or one with no rows to answer, comes as one callback with an empty `data` and
`last` True.""",
    "error-dict": """\
A hook's `error` is the library's error record as a dict: `ErrorID` 0 means success, any other
value a refusal that `ErrorMsg` explains. It is empty when the library passes no error record. The
stand-ins refuse with these ids: 1 a login without user id or password; 2 a request without the
field it needs; 3 an empty new password; 4 a subscription without codes; 5 an unknown subscription
mode; 10 not logged in; 11 an unknown contract (or one of another exchange than the given
`ExchangeCode`); 12 a side other than "1" or "2"; 13 a quantity that is not digits alone from 1 to
1,000,000; 14 a price that is not a number above 0; 15 an order type other than "1" or "2"; 16 an
unknown order; 17 an order no longer open; 18 shares not held (stock); 19 not enough cash (stock).""",
    "order-states": """\
What the stand-ins write in an order's state fields (a real service has values of its own):

| The order is | Futures: `OrderState` | Stock: `OrderState` | Stock: `onRtnOrder`'s `Status` |
|---|---|---|---|
| open, waiting for its price | "1" | "Queued" | 0 |
| filled | "3" | "Filled" | 1 |
| cancelled | "4" | "Cancelled" | 2 |
| refused | "5" | "Refused" | (no push) |

- The answer to an insert or a modify (`onRspOrderInsert`, `onRspOrderModify`) shows the order as
  taken: open, "1" or "Queued". When it fills at once, `onRtnTrade`, `onRtnCapital` and
  `onRtnPosition` follow, and the order query (`onRspQryOrder`) shows it filled from then on: "3"
  or "Filled".
- `onRtnOrder` follows every insert, modify and cancel that takes effect. The futures push has no
  state field: it comes before the fill, and `IsCanceled` is "1" once the order is cancelled. The
  stock push comes after a fill made at once and shows it in `Status`.
- A refused order has a non-zero `ErrorID` in the error dict and the same id as text in the
  answer's `ErrorCode` ("0" when taken); it gets no order number and no push. A refused modify of
  an order that exists shows that order's state (a filled one: "3" or "Filled", with `ErrorID`
  17).""",
}

# The request's two arguments; the hooks' by the kind of their line in the callback list, and the
# two kinds that carry one int by the hook.
REQUEST_ARGUMENTS = ("req", "reqid")
ARGUMENTS = {
    "NONE": (),
    "TWO_BOOLS": ("first_login", "has_set_qa"),
    "ERROR": ("error", "reqid", "last"),
    "DATA": ("data", "error", "reqid", "last"),
    "PUSH": ("data",),
}
INT_ARGUMENTS = {
    "onFrontDisconnected": ("reason",),
    "onHeartBeatWarning": ("lapse",),
}
ARGUMENT_NOTES = {
    "data": "the record, its keys below",
    "error": "[the error dict](#error-dict)",
    "reqid": "the id the request was sent with",
    "last": "True on the last callback of the answer",
    "reason": "the library's code for why the connection dropped",
    "lapse": "the time lapse the library reports",
    "first_login": "True on the account's first login",
    "has_set_qa": "True when the account's security questions are set",
}

# ---- what the trading interfaces share ----------------------------------------------------------

REQUIRED = "required (refused with 1 when empty)"

SESSION_REQUESTS = {
    "reqUserLogin": (
        "Answered by `onRspUserLogin`, then, when the login is taken, `onRspAccount`. Orders and the "
        "account's queries need a login.",
        {"UserId": REQUIRED + "; the account's number is the user id followed by \"01\"", "UserPwd": REQUIRED},
    ),
    "reqUserLogout": ("Answered by `onRspUserLogout`; ends the login.", {}),
    "reqSafeVerify": (
        "Answered by `onRspSafeVerify`.",
        {"Answer": "this or `VerifyCode` is required (refused with 2 when both are empty)",
         "VerifyCode": "this or `Answer` is required"},
    ),
    "reqVerifyCode": ("Answered by `onRspVerifyCode`; the stand-in takes every one.", {}),
    "reqSetVerifyQA": ("Answered by `onRspSetVerifyQA`; the stand-in takes every one.", {}),
    "reqGetQuestion": ("Answered by `onRspQuestion`, one callback per question (the stand-in has two).", {}),
    "reqPasswordUpdate": (
        "Answered by `onRspPasswordUpdate`.",
        {"NewPassword": "required (refused with 3 when empty)"},
    ),
    "reqQryVersion": ("Answered by `onRspQryVersion`, one callback, logged in or not.", {}),
    "reqQryCurrency": ("Answered by `onRspQryCurrency`, one callback per currency, logged in or not.", {}),
    "reqQryExchange": ("Answered by `onRspQryExchange`, one callback per exchange, logged in or not.", {}),
}

NAMES_THE_ORDER = {
    "OrderNo": "names the order (first choice)",
    "SystemNo": "names the order when `OrderNo` is empty",
    "LocalNo": "names the order when `OrderNo` and `SystemNo` are empty: the newest of that local number",
}

SESSION_HOOKS = {
    "onFrontConnected": ("The library has reached its service: requests are taken from now on (log in first).", {}),
    "onFrontDisconnected": ("The connection dropped; call `init` again, from the program's thread, to connect again.", {}),
    "onHeartBeatWarning": ("The service's heartbeat is late.", {}),
    "onRspNeedVerify": ("The service asks for a verification before the login goes on.", {}),
    "onRspUserLogin": ("Answers `reqUserLogin`.", {}),
    "onRspUserLogout": ("Answers `reqUserLogout`.", {}),
    "onRspVerifyCode": ("Answers `reqVerifyCode`.", {}),
    "onRspSafeVerify": ("Answers `reqSafeVerify`.", {}),
    "onRspSetVerifyQA": ("Answers `reqSetVerifyQA`.", {}),
    "onRspAccount": (
        "The account, after `onRspUserLogin` of a login taken.",
        {"AccountNo": "the user id followed by \"01\""},
    ),
    "onRspQuestion": ("Answers `reqGetQuestion`: one security question per callback.", {}),
    "onRspPasswordUpdate": (
        "Answers `reqPasswordUpdate`.",
        {"OldPassword": "\"******\"", "NewPassword": "\"******\""},
    ),
    "onRspQryVersion": ("Answers `reqQryVersion`.", {}),
    "onRspQryCurrency": ("Answers `reqQryCurrency`, one currency per callback.", {"IsBase": "1 for the account's currency, else 0"}),
    "onRspQryExchange": ("Answers `reqQryExchange`, one exchange per callback.", {}),
}

STATE = "[order states](#order-states)"
REPEATED = {key: "repeated in the answers"
            for key in ("OpenCloseFlag", "TriggerPrice", "TIF", "StrategyId", "MaxShow", "MinQty")}
ERROR_CODE = "the refusal's id as text; \"0\" when taken"

# ---- futures ------------------------------------------------------------------------------------

FUTURE_ORDER_ANSWER = {
    "OrderNo": "the stand-in's order number: \"ORD000001\", \"ORD000002\", ...",
    "SystemNo": "\"SYS000001\", ...",
    "LocalNo": "the request's, or \"LOC000001\", ... when it gave none",
    "BidAskFlag": "\"1\" buy, \"2\" sell",
    "OrderType": "\"1\" limit, \"2\" market",
    "ErrorCode": ERROR_CODE,
    "OrderState": STATE,
    "OrdSourceType": "\"1\" when the insert's `IsProgram` was not 0, else \"0\"",
}

FUTURE_POSITION_PUSH = {
    "OrderQty": "the order's quantity",
    "FilledQty": "its quantity filled",
    "FilledAvgPrice": "its fill price",
    "LongPositionQty": "the contract's net holding when long",
    "ShortPositionQty": "the contract's net holding when short",
    "IsCanceled": "\"1\" once the order is cancelled, else \"0\"",
    "SequenceNo": "counts the pushes",
    "CurrPrice": "the contract's price",
}

FUTURE_FILL = {
    "FilledNo": "the fill's number, \"FIL000001\", ...: what `reqQryTrade`'s `lastFilledNo` names",
    "BuySale": "\"1\" buy, \"2\" sell",
    "FilledNumber": "the whole order's quantity: the stand-in fills an order at once",
    "FilledPrice": "the contract's price",
    "Commsion": "the fee, as text",
    "AddReduce": "the order's `OpenCloseFlag`",
}

future_requests = dict(SESSION_REQUESTS)
future_requests.update({
    "reqOrderInsert": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspOrderInsert` and `onRtnOrder`; when the order fills at once, "
        "`onRtnTrade`, `onRtnCapital` and `onRtnPosition` follow (" + STATE + "). A refused order gets "
        "`onRspOrderInsert` alone, the refusal in its error dict.",
        {
            "LocalNo": "your own number for the order, repeated in its answers; the stand-in makes one when empty",
            "ExchangeCode": "\"CME\" or \"SGX\"; when given, the contract must be on it (refused with 11)",
            "ContractCode": "\"CL2601\", \"CL2602\", \"GC2602\" (CME) or \"CN2601\" (SGX); another is refused with 11",
            "BidAskFlag": "\"1\" buy, \"2\" sell (refused with 12 otherwise)",
            "OrderQty": "digits alone, \"1\" to \"1000000\" (refused with 13 otherwise)",
            "OrderPrice": "a limit order's price, a number above 0 such as \"70.50\" (refused with 14 otherwise); "
                          "a buy at or above the contract's price, or a sell at or below it, fills at once, at the "
                          "contract's price; a market order's is repeated, not checked",
            "OrderType": "\"1\" limit, \"2\" market (refused with 15 otherwise); a market order fills at once",
            **REPEATED,
            "Tag50": "repeated in the answers",
            "IsProgram": "not 0: the answers' `OrdSourceType` is \"1\"",
        },
    ),
    "reqOrderModify": (
        "Needs a login (refused with 10 otherwise). Refused when no order is found (16) or the order is no longer open (17). Answered "
        "like an insert: `onRspOrderModify` and `onRtnOrder`, then the fill's pushes when the new terms fill it.",
        dict(NAMES_THE_ORDER,
             ModifyQty="the new quantity, as `OrderQty` of an insert (13); empty keeps the order's",
             ModifyPrice="the new price, as `OrderPrice` of an insert (14); empty keeps the order's"),
    ),
    "reqOrderCancel": (
        "Needs a login (refused with 10 otherwise). Refused when no order is found (16) or the order is no longer open (17). Answered by "
        "`onRspOrderCancel` and `onRtnOrder`.",
        dict(NAMES_THE_ORDER),
    ),
    "reqQryOrder": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspQryOrder`, one order per callback, oldest first.",
        {"OrderNo": "that order alone; every order when empty"},
    ),
    "reqQryTrade": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspQryTrade`, one fill per callback, oldest first. To page, ask again with "
        "the last `FilledNo` received until a page comes back short.",
        {"lastFilledNo": "the fills after this `FilledNo`; all when empty or unknown",
         "maxItemNumOnePage": "at most this many fills: text, digits \"1\" to \"1000000\"; anything else sets no limit"},
    ),
    "reqQryCapital": ("Needs a login (refused with 10 otherwise). Answered by `onRspQryCapital`, one callback. Takes `{}`.", {}),
    "reqQryPosition": ("Needs a login (refused with 10 otherwise). Answered by `onRspQryPosition`, one contract held per callback. Takes `{}`.", {}),
    "reqQryStrategy": (
        "Answered by `onRspQryStrategy`, one spread per callback (the stand-in lists one, \"CLS\" \"2601-2602\").",
        {"ExchangeNo": "that exchange's alone; all when empty"},
    ),
    "reqQryCommodity": (
        "Answered by `onRspQryCommodity`, one commodity per callback (\"CL\", \"GC\", \"CN\").",
        {"ExchangeNo": "that exchange's alone; all when empty"},
    ),
    "reqQryInstrument": (
        "Answered by `onRspQryInstrument`, one contract per callback.",
        {"PageIndex": "0 or 1: every contract that matches; a later page is empty",
         "ExchangeNo": "that exchange's alone; all when empty",
         "CommodityNo": "that commodity's alone (\"CL\", \"GC\", \"CN\"); all when empty",
         "ContractNo": "that contract alone, by month (\"2601\") or whole code (\"CL2601\"); all when empty"},
    ),
    "reqQryExchangeTime": ("Answered by `onRspQryExchangeTime`, one exchange per callback.", {}),
    "reqQryCommodityTime": (
        "Answered by `onRspQryCommodityTime`, one commodity per callback.",
        {"ExchangeNo": "that exchange's alone; all when empty", "CommodityNo": "that commodity alone; all when empty"},
    ),
    "reqQryTotalPosition": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspQryTotalPosition`, one contract held per callback.",
        {"AccountNo": "the account's own number, or empty; another gives an empty answer"},
    ),
    "reqQryStrategyDetail": (
        "Answered by `onRspQryStrategyDetail`, one leg per callback.",
        {"StrategyCommodityNo": "\"CLS\" or empty: the spread's two legs; another gives an empty answer"},
    ),
})

future_hooks = dict(SESSION_HOOKS)
future_hooks.update({
    "onRspOrderInsert": ("Answers `reqOrderInsert`.", FUTURE_ORDER_ANSWER),
    "onRspOrderModify": ("Answers `reqOrderModify`, in the record of `onRspOrderInsert`.", FUTURE_ORDER_ANSWER),
    "onRspOrderCancel": (
        "Answers `reqOrderCancel`.",
        {"CancelNo": "\"CXL000001\", ...", "CancelledQty": "the quantity left open", "ErrorCode": ERROR_CODE},
    ),
    "onRtnTrade": ("A fill, pushed after the answer to the order that filled.", FUTURE_FILL),
    "onRtnOrder": (
        "An order pushed after every insert, modify and cancel that takes effect, before any fill; the record "
        "holds the contract's holding too.",
        FUTURE_POSITION_PUSH,
    ),
    "onRtnCapital": ("The account's funds, pushed after each fill.", {}),
    "onRtnPosition": (
        "The contract's holding, pushed after each fill, in the record of `onRtnOrder`, the fill shown.",
        FUTURE_POSITION_PUSH,
    ),
    "onRspQryOrder": ("Answers `reqQryOrder`, one order per callback.",
                      {"OrderState": STATE, "BidAskFlag": "\"1\" buy, \"2\" sell", "ErrorCode": ERROR_CODE}),
    "onRspQryTrade": ("Answers `reqQryTrade`, one fill per callback.", FUTURE_FILL),
    "onRspQryCapital": ("Answers `reqQryCapital`.", {}),
    "onRspQryPosition": ("Answers `reqQryPosition`, one contract held per callback.",
                         {"Direct": "\"1\" long, \"2\" short", "HoldVol": "the net quantity held"}),
    "onRspQryStrategy": ("Answers `reqQryStrategy`.", {}),
    "onRspQryCommodity": ("Answers `reqQryCommodity`.", {}),
    "onRspQryInstrument": ("Answers `reqQryInstrument`.", {}),
    "onRspQryExchangeTime": ("Answers `reqQryExchangeTime`.", {}),
    "onRspQryCommodityTime": ("Answers `reqQryCommodityTime`.", {}),
    "onRspQryTotalPosition": ("Answers `reqQryTotalPosition`, in the record of `onRtnOrder`.", FUTURE_POSITION_PUSH),
    "onRspQryStrategyDetail": ("Answers `reqQryStrategyDetail`.", {}),
})

# ---- stock --------------------------------------------------------------------------------------

STOCK_ORDER_ANSWER = {
    "OrderNo": "the stand-in's order number: \"000001\", \"000002\", ...",
    "SystemNo": "\"SYS000001\", ...",
    "ErrorCode": ERROR_CODE,
    "OrderState": STATE,
}

STOCK_FILL = {
    "FilledNo": "the fill's number, \"000001\", ...: what `reqQryTrade`'s `lastFilledNo` names",
    "BuySale": "\"1\" buy, \"2\" sell",
    "FilledNumber": "the whole order's quantity: the stand-in fills an order at once",
    "FilledPrice": "the stock's price",
    "Commsion": "the fee (0.1% of the value), as text",
}

STOCK_POSITION = {
    "ProductCode": "the stock's code",
    "CanSellShares": "the shares held less those promised to open sell orders",
    "FrosenShares": "the shares promised to open sell orders",
}

stock_requests = dict(SESSION_REQUESTS)
stock_requests.update({
    "reqOrderInsert": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspOrderInsert` and `onRtnOrder`; when the order fills at once, "
        "`onRtnTrade`, `onRtnCapital` and `onRtnPosition` follow (" + STATE + "). A refused order gets "
        "`onRspOrderInsert` alone, the refusal in its error dict.",
        {
            "ExchangeCode": "\"SEHK\"; when given, the stock must be on it (refused with 11)",
            "ContractCode": "\"00700\" (380), \"00005\" (65) or \"09988\" (80); another is refused with 11",
            "BidAskFlag": "\"1\" buy (needs the cash, 19), \"2\" sell (needs the shares, not promised to other open "
                          "sells, 18); refused with 12 otherwise",
            "OrderQty": "digits alone, \"1\" to \"1000000\" (refused with 13 otherwise)",
            "OrderPrice": "empty: at the market, fills at once; else a number above 0 (refused with 14 otherwise): a "
                          "buy at or above the stock's price, or a sell at or below it, fills at once, at the stock's price",
            "OrderType": "not checked; repeated in the answers",
            "LocalNo": "repeated in the answers",
            **REPEATED,
        },
    ),
    "reqOrderModify": (
        "Needs a login (refused with 10 otherwise). Refused when no order is found (16), the order is no longer open (17) or the account "
        "cannot carry the new terms (18, 19). Answered like an insert: `onRspOrderModify` and `onRtnOrder`, then "
        "the fill's pushes when the new terms fill it.",
        dict(NAMES_THE_ORDER,
             ModifyQty="the new quantity, as `OrderQty` of an insert (13); empty keeps the order's",
             ModifyPrice="the new price, as `OrderPrice` of an insert (14); empty keeps the order's"),
    ),
    "reqOrderCancel": (
        "Needs a login (refused with 10 otherwise). Refused when no order is found (16) or the order is no longer open (17). Answered by "
        "`onRspOrderCancel` and `onRtnOrder`.",
        dict(NAMES_THE_ORDER),
    ),
    "reqQryTick": ("Answered by `onRspQryTick`, one row of the price-tick table per callback. Takes `{}`.", {}),
    "reqQryOrder": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspQryOrder`, one order per callback, oldest first.",
        {"OrderNo": "that order alone; every order when empty"},
    ),
    "reqQryTrade": (
        "Needs a login (refused with 10 otherwise). Answered by `onRspQryTrade`, one fill per callback, oldest first: every fill after "
        "`lastFilledNo` (the stock record has no page size).",
        {"lastFilledNo": "the fills after this `FilledNo`; all when empty or unknown"},
    ),
    "reqQryCapital": ("Needs a login (refused with 10 otherwise). Answered by `onRspQryCapital`, one callback. Takes `{}`.", {}),
    "reqQryPosition": ("Needs a login (refused with 10 otherwise). Answered by `onRspQryPosition`, one stock held per callback. Takes `{}`.", {}),
    "reqQryInstrument": (
        "Answered by `onRspQryInstrument`, one stock per callback.",
        {"PageIndex": "0 or 1: every stock that matches; a later page is empty",
         "ExchangeNo": "that exchange's alone; all when empty"},
    ),
})

stock_hooks = dict(SESSION_HOOKS)
stock_hooks.update({
    "onRspOrderInsert": ("Answers `reqOrderInsert`.", STOCK_ORDER_ANSWER),
    "onRspOrderModify": ("Answers `reqOrderModify`, in the record of `onRspOrderInsert`.", STOCK_ORDER_ANSWER),
    "onRspOrderCancel": (
        "Answers `reqOrderCancel`.",
        {"CancelNo": "\"C\" and the order number", "CancelledQty": "the quantity left open", "ErrorCode": ERROR_CODE},
    ),
    "onRtnTrade": ("A fill, pushed after the order's `onRtnOrder`.", STOCK_FILL),
    "onRtnOrder": (
        "An order pushed after every insert, modify and cancel that takes effect, after a fill made at once.",
        {"Status": "0 open, 1 filled, 2 cancelled (" + STATE + ")",
         "IsCanceled": "\"1\" once the order is cancelled, else \"0\"",
         "BuyHoldNumber": "the shares held"},
    ),
    "onRtnCapital": ("The account's funds, pushed after each fill.", {}),
    "onRtnPosition": ("The stock's holding, pushed after each fill.", STOCK_POSITION),
    "onRspQryTick": ("Answers `reqQryTick`: one row of the price-tick table per callback.",
                     {"PriceFrom": "the lowest price of the row", "UpperTick": "the tick from that price on"}),
    "onRspQryOrder": ("Answers `reqQryOrder`, one order per callback.", {"OrderState": STATE, "ErrorCode": ERROR_CODE}),
    "onRspQryTrade": ("Answers `reqQryTrade`, one fill per callback.", STOCK_FILL),
    "onRspQryCapital": ("Answers `reqQryCapital`.", {}),
    "onRspQryPosition": ("Answers `reqQryPosition`, one stock held per callback.", STOCK_POSITION),
    "onRspQryInstrument": ("Answers `reqQryInstrument`.", {"LotSize": "the board lot, as text"}),
})

# ---- market data --------------------------------------------------------------------------------

market_requests = {
    "reqUserLogin": (
        "Answered by `onRspUserLogin`, then, when the login is taken, `onRtnTradeDate`. Subscriptions need a login.",
        {"UserId": REQUIRED, "UserPwd": REQUIRED},
    ),
    "reqBrokerData": (
        "Answered by `onRtnBrokerData`.",
        {"ContCode": "required (refused with 2 when empty)"},
    ),
    "reqMarketData": (
        "Subscribes to quotes, or ends a subscription. Returns the library's int (the stand-in: 0 taken, -1 "
        "not; compare with 0). Answered by `onRspMarketData`; a subscribed code then gets `onRtnMarketData`, "
        "`onRtnSnapData`, `onRtnDealData` and `onRtnStatisticsData` four times a second until it is unsubscribed "
        "or the session ends. An unknown `SubscMode` gets `onRspError` (5) instead.",
        {
            "MarketType": "repeated in the answer",
            "SubscMode": "\"0\" (or \"\\x00\") subscribes, \"1\" unsubscribes",
            "ExchangeCode": "when given, every code must be on it (refused with 11)",
            "MarketCount": ("not read", "set to the number of codes sent; a \"MarketCount\" key is ignored"),
            "MarketTrcode": (
                "list of str",
                "the codes: a list or tuple (any sequence but a str or bytes) of str, bytes or bytearray; the first "
                "50 are sent, each cut to 255 bytes. The stand-in quotes the futures contracts and the SEHK stocks "
                "of the trading stand-in; one code it does not list refuses the whole request (11), no codes "
                "refuses it with 4",
            ),
        },
    ),
}

market_hooks = {
    "onFrontConnected": SESSION_HOOKS["onFrontConnected"],
    "onFrontDisconnected": SESSION_HOOKS["onFrontDisconnected"],
    "onHeartBeatWarning": SESSION_HOOKS["onHeartBeatWarning"],
    "onRspUserLogin": ("Answers `reqUserLogin`.", {}),
    "onRspMarketData": (
        "Answers `reqMarketData`: its error dict says whether the subscription was taken.",
        {"MarketType": "the request's", "SubscMode": "the request's"},
    ),
    "onRspError": ("An error the library reports on its own: the stand-in's answer to an unknown `SubscMode`.", {}),
    "onRtnBrokerData": (
        "Answers `reqBrokerData`.",
        {"BrokerData": "\"ContCode=...;BuyBrokers=...,...;SellBrokers=...,...;\""},
    ),
    "onRtnMarketData": (
        "A quote of a subscribed code. Its prices and volumes are text; the bid is `BuyPrice` (`BuyPrice2` to "
        "`BuyPrice10` the next levels), the ask `SalePrice`.",
        {"BuyPrice": "the best bid, below the price the trading stand-in fills at",
         "SalePrice": "the best ask, above that price",
         "CurrPrice": "the last price, within three ticks of that price",
         "DataTimestamp": "milliseconds since 1970, as text"},
    ),
    "onRtnSnapData": ("The same quote as numbers, pushed after `onRtnMarketData`.",
                      {"Time": "milliseconds since 1970"}),
    "onRtnDealData": ("The last deal of a subscribed code.",
                      {"AggressorSide": "\"B\" or \"S\"", "DateTimestamp": "milliseconds since 1970"}),
    "onRtnStatisticsData": ("The day's statistics of a subscribed code.", {"DateTimestamp": "milliseconds since 1970"}),
    "onRtnTradeDate": (
        "The trading day, after `onRspUserLogin` of a login taken.",
        {"TradeDate": "the date as digits, \"20260105\"",
         "TradeProduct": "\"FUTURE\" when `createMarketApi`'s `isFutureMode` is \"Y\", else \"STOCK\""},
    ),
    "onRtnUserLogout": ("The service ended the login.", {}),
}

# ---- the modules --------------------------------------------------------------------------------

MODULES = {
    "qxfuture": {
        "title": "Futures: `qxfuture.FutureApi`",
        "intro": """\
Futures trading over the trading library. Make the library object with `createFutureApi`, call
`registerNameServer` and `init`, and wait for `onFrontConnected` before the first request
(`reqUserLogin`); end with `exit`. The stand-in trades `CL2601` (70.25), `CL2602` (70.05) and
`GC2602` (2650.5) on `CME` and `CN2601` (13500) on `SGX`, each at that one price: a market order,
or a limit order at or beyond the price, fills at once; other orders stay open until modified into
the price or cancelled.""",
        "arguments": {"setHeartBeatTimeout": ("timeout",), "registerNameServer": ("address",)},
        "requests": future_requests,
        "hooks": future_hooks,
    },
    "qxstock": {
        "title": "Stock: `qxstock.StockApi`",
        "intro": """\
Stock trading over the same trading library, used as `FutureApi` is, with `createStockApi`. Several
stock requests take the futures records (the capital, currency and price-tick queries take only
`Unused`: `{}` will do), and the stock records keep the library's spellings (`FrosenShares`,
`IntialFund`, `lastFilledNo`). The stand-in's account holds 1,000,000 HKD and trades three SEHK
stocks at fixed prices: `00700` at 380, `00005` at 65, `09988` at 80.""",
        "arguments": {"setHeartBeatTimeout": ("timeout",), "registerNameServer": ("address",)},
        "requests": stock_requests,
        "hooks": stock_hooks,
    },
    "qxmarket": {
        "title": "Market data: `qxmarket.MarketApi`",
        "intro": """\
Market data over the market-data library: `createMarketApi`, `registerNameServer`, `init`, then,
once `onFrontConnected` has come, `reqUserLogin` and `reqMarketData`. The quote pushes get the data
dict alone.""",
        "arguments": {"registerNameServer": ("address",)},
        "requests": market_requests,
        "hooks": market_hooks,
    },
}
